"""The program's icon in wine's notification area at 100 %, 150 % and 200 %
display scaling (the prefix's LogPixels at 96, 144 and 192). Wine's tray
draws every icon at 16 x 16 pixels in a 20 x 20 window, whatever the DPI
(measured, see the harness README): at 96 DPI what it shows is the icon
file's own 16-pixel image, pixel for pixel over the tray's background; at
144 and 192 it is not, since Fennora hands over the image made for 24 or 32
pixels, which the tray shrinks. That the handed image is exactly the file's
24- and 32-pixel one, and that a change of DPI hands over the new size, is
shown with the real tray icon and wine's shell in tests/win/tray
(tray_image_test.cpp)."""

import os
import struct

from fennora_e2e.image import Pixels
from fennora_e2e.testcase import main
from fennora_e2e.tray import TrayTestCase

ICON_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "res", "fennora.ico")
# Wine's tray: the icon's window and the size it draws every image at.
TRAY_ICON_BOX = 20
TRAY_DRAWN = 16


def file_images():
    """The icon file's 32-bit images: {size: rows of (r, g, b, alpha), top
    row first}, read from its bytes (a directory of entries, each a
    BITMAPINFOHEADER with the height doubled for the mask, then the colour
    rows from the bottom up)."""
    with open(ICON_FILE, "rb") as f:
        data = f.read()
    images = {}
    for i in range(struct.unpack_from("<H", data, 4)[0]):
        offset = struct.unpack_from("<I", data, 6 + 16 * i + 12)[0]
        header, width, _, _, bits = struct.unpack_from("<IiiHH", data, offset)
        if bits != 32:
            continue
        rows = []
        for y in range(width - 1, -1, -1):
            row = []
            for x in range(width):
                b, g, r, a = data[offset + header + 4 * (y * width + x):offset + header + 4 * (y * width + x) + 4]
                row.append((r, g, b, a))
            rows.append(row)
        images[width] = rows
    return images


def over(pixel, background):
    """The pixel drawn with its alpha over the background."""
    r, g, b, a = pixel
    return tuple((c * a + k * (255 - a) + 127) // 255 for c, k in zip((r, g, b), background))


class Scaled:
    DPI = 96

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.session.set_log_pixels(cls.DPI)

    def test_the_image_handed_over_is_made_for_the_dpi(self):
        program = self.start(self.install())
        icon = self.tray.icon()
        self.assertEqual(TRAY_ICON_BOX, icon["rect"][2] - icon["rect"][0])
        pixels = Pixels(self.screenshot("dpi%d.tray" % self.DPI), icon["rect"])
        margin = (TRAY_ICON_BOX - TRAY_DRAWN) // 2
        background = pixels.at(0, 0)
        shown = [[pixels.at(margin + x, margin + y) for x in range(TRAY_DRAWN)] for y in range(TRAY_DRAWN)]
        image16 = file_images()[TRAY_DRAWN]
        mismatch = max(max(abs(p - q) for p, q in zip(shown[y][x], over(image16[y][x], background)))
                       for y in range(TRAY_DRAWN) for x in range(TRAY_DRAWN))
        if self.DPI == 96:
            self.assertLessEqual(mismatch, 2, "the file's 16-pixel image, pixel for pixel")
        else:
            # An image of another size, shrunk by the tray: the program did
            # not hand over the 16-pixel one.
            self.assertGreater(mismatch, 60, "the image shown is not the 16-pixel one")
        self.end(program)


class Dpi96(Scaled, TrayTestCase):
    DPI = 96


class Dpi144(Scaled, TrayTestCase):
    DPI = 144


class Dpi192(Scaled, TrayTestCase):
    DPI = 192


if __name__ == "__main__":
    main()
