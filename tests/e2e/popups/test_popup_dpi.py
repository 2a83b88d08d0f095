"""The reminders and the window at 100 %, 150 % and 200 % display scaling
(the prefix's LogPixels at 96, 144 and 192): every size of the popups scaled
as Windows' MulDiv(size, dpi, 96) rounds it, at the same places in the
column, with text and icons drawn for that size and not cut off; the list's
columns as wide as the list and its images at the small-icon size. And the
window moved to a monitor of another DPI (WM_DPICHANGED, which wine does
not send by itself)."""

from fennora_e2e.fixtures import data_file
from fennora_e2e.program import IDC_LIST, ID_APP_EXIT
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until

from popup_user import PopupTestCase, Popups, due_people, link_pixels


def muldiv(size, dpi):
    """MulDiv(size, dpi, 96) for sizes of 0 and more."""
    return (size * dpi + 48) // 96


def differs(a, b, by=40):
    return sum(abs(x - y) for x, y in zip(a, b)) > by


class Scaled:
    """The checks of one DPI, for a test case whose programs start at DPI."""
    DPI = 96
    # The DPI the popups' monitor changes to while they stand.
    NEW_DPI = 144

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.session.set_log_pixels(cls.DPI)

    def s(self, size):
        return muldiv(size, self.DPI)

    def name(self, what):
        return "dpi%d.%s" % (self.DPI, what)

    def test_popups_sizes_places_text_and_icons(self):
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)),
                                 SortColumn=2, SortAscending=1)
        program.wait_visible()
        popups = Popups(self, program)
        popups.window_to_tray()
        popups.leave()
        column = popups.wait_faded(3)
        left, top, right, bottom = self.driver.call("work_area")
        width, height = self.s(329), self.s(78)
        # Bottom first, one scaled height apart, in the corner.
        self.assertEqual([[right - width, bottom - height * (i + 1), right, bottom - height * i] for i in range(3)],
                         [p["rect"] for p in column])

        # The bottom popup: Ada, a woman with an address.
        self.check_drawn(popups, column[0], self.DPI, self.name("popup"))
        program.post_command(ID_APP_EXIT)
        self.assertEndsNormally(program)

    def test_standing_popups_follow_a_dpi_change(self):
        """The popups standing when their monitor's DPI changes (a
        WM_DPICHANGED to one of them, which wine never sends by itself) are
        all laid out anew at the new DPI: the same windows in the corner in
        their order, one new height apart, at their opacity, with text and
        icons drawn at the new size. Back at the old DPI every pixel is as
        it was."""
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)),
                                 SortColumn=2, SortAscending=1)
        program.wait_visible()
        popups = Popups(self, program)
        popups.window_to_tray()
        popups.leave()
        column = popups.wait_faded(3)
        before = self.check_drawn(popups, column[0], self.DPI, self.name("standing"))
        left, top, right, bottom = self.driver.call("work_area")
        for dpi in (self.NEW_DPI, self.DPI):
            width, height = muldiv(329, dpi), muldiv(78, dpi)
            expected = [[right - width, bottom - height * (i + 1), right, bottom - height * i] for i in range(3)]
            middle = popups.all()[1]["rect"]
            # Windows suggests the window's own place at the new size.
            suggested = [middle[0], middle[1], middle[0] + width, middle[1] + height]
            self.driver.call("send_dpi_changed", column[1]["hwnd"], dpi, *suggested)
            wait_until(lambda: [p["rect"] for p in popups.all()] == expected, 10, "the column at %d DPI" % dpi)
            now = popups.all()
            self.assertEqual([p["hwnd"] for p in column], [p["hwnd"] for p in now], "the same popups in order")
            self.assertEqual([200] * 3, [popups.alpha(p) for p in now])
            after = self.check_drawn(popups, now[0], dpi, self.name("standing_at_%d" % dpi))
        self.assertEqual([before.at(x, y) for y in range(before.height) for x in range(before.width)],
                         [after.at(x, y) for y in range(after.height) for x in range(after.width)],
                         "back at %d DPI, every pixel as before" % self.DPI)
        program.post_command(ID_APP_EXIT)
        self.assertEndsNormally(program)

    def check_drawn(self, popups, popup, dpi, name):
        """Ada's popup as drawn at `dpi`: its frame, lines, link and icons
        at their scaled places and sizes, nothing cut off."""
        def s(size):
            return muldiv(size, dpi)
        width, height = s(329), s(78)
        self.assertEqual([width, height], [popup["rect"][2] - popup["rect"][0], popup["rect"][3] - popup["rect"][1]])
        pixels = popups.shot(name, popup)
        frame = pixels.at(0, 0)
        f = s(1)
        # The frame is as thick as a scaled pixel on every side; inside it
        # the band starts.
        for i in range(f):
            for x, y in [(width // 2, i), (i, height // 2), (width - 1 - i, height // 2), (width // 2, height - 1 - i)]:
                self.assertEqual(frame, pixels.at(x, y), "frame at %d,%d" % (x, y))
        self.assertNotEqual(frame, pixels.at(width // 3, f), "the band inside the frame")

        # Each line's ink starts in its own band, at the scaled left edge,
        # and ends before the right edge of its rectangle: nothing cut off.
        face = pixels.at(s(300), s(70))
        def ink(x, y):
            return differs(pixels.at(x, y), face, 120)
        for line, top96, bottom96 in [("headline", 16, 29), ("age", 29, 42), ("date", 42, 55)]:
            box = self.box(pixels, ink, s(40), s(top96), s(270) + 4, s(bottom96))
            self.assertIsNotNone(box, line)
            self.assertGreaterEqual(box[0], s(46), line)
            self.assertLessEqual(box[0], s(46) + s(3), line)
            self.assertLess(box[2], s(270), "%s fits its rectangle" % line)
            # Text about as tall as the font at this DPI: a capital's height
            # is at least 6 pixels at 96.
            self.assertGreaterEqual(box[3] - box[1], s(6), line)
        self.assertGreater(link_pixels(pixels), 40 * dpi // 96, "the address in the link colour")
        link = pixels.ink_box(lambda rgb: rgb == (0, 61, 178))
        self.assertLess(link[3], height - f, "the address above the bottom frame")

        # The person icon drawn at 32 scaled, from its own image: its figure
        # spans most of that square and nothing outside it.
        x0, y0, size = s(7), s(19), s(32)
        reference = lambda y: pixels.at(s(42), y)
        icon = self.box(pixels, lambda x, y: differs(pixels.at(x, y), reference(y), 60), x0 - 2, y0 - 2,
                        x0 + size + 2, y0 + size + 2)
        self.assertIsNotNone(icon)
        self.assertGreaterEqual(icon[0], x0)
        self.assertGreaterEqual(icon[1], y0)
        self.assertLessEqual(icon[2], x0 + size)
        self.assertLessEqual(icon[3], y0 + size)
        self.assertGreaterEqual(icon[2] - icon[0], size * 7 // 10, "person icon %r at size %d" % (icon, size))
        self.assertGreaterEqual(icon[3] - icon[1], size * 7 // 10, "person icon %r at size %d" % (icon, size))
        # The close cross: 16 scaled, its strokes about half of it.
        cx, cy, csize = s(308), s(14), s(16)
        cross = self.box(pixels, lambda x, y: max(pixels.at(x, y)) < 140, cx, cy, cx + csize, cy + csize)
        self.assertIsNotNone(cross)
        self.assertGreaterEqual(cross[2] - cross[0], csize * 4 // 10, "close cross %r at %d" % (cross, csize))
        self.assertLessEqual(cross[2] - cross[0], csize, "close cross %r at %d" % (cross, csize))
        return pixels

    def box(self, pixels, test, left, top, right, bottom):
        """Bounding box of the points in the rectangle that pass the test."""
        found = [(x, y) for y in range(top, min(bottom, pixels.height)) for x in range(left, min(right, pixels.width))
                 if test(x, y)]
        if not found:
            return None
        return (min(x for x, _ in found), min(y for _, y in found), max(x for x, _ in found) + 1,
                max(y for _, y in found) + 1)

    def test_list_columns_and_images(self):
        program = self.start(self.install())
        program.wait_visible()
        widths = [c["width"] for c in program.columns()]
        self.assertEqual([self.s(w) for w in (145, 105, 70, 60)], widths)
        client = program.control_info(IDC_LIST)["client"]
        # The columns fill the list's width, as they do at 96 DPI.
        self.assertLessEqual(sum(widths), client[2] - client[0])
        self.assertGreaterEqual(sum(widths), client[2] - client[0] - self.s(8))
        icon = self.driver.call("list_icon_rect", program.control(IDC_LIST), 0)
        self.assertEqual(self.s(16), icon[2] - icon[0], "the list's images at the small-icon size")
        self.screenshot(self.name("window"))
        program.post_command(ID_APP_EXIT)
        self.assertEndsNormally(program)


class Dpi96(Scaled, PopupTestCase):
    DPI = 96

    def test_moved_to_a_monitor_of_another_dpi(self):
        """WM_DPICHANGED as Windows sends it: the window takes the suggested
        rectangle, its columns grow in proportion (a width the user set
        keeps its share), its images come at the new size, and going back
        restores the widths."""
        program = self.start(self.install())
        program.wait_visible()
        list_window = program.control(IDC_LIST)
        before = [c["width"] for c in program.columns()]
        rect = program.info()["rect"]
        # Half as big again, still in the bottom-right corner.
        suggested = [rect[2] - (rect[2] - rect[0]) * 3 // 2, rect[3] - (rect[3] - rect[1]) * 3 // 2, rect[2], rect[3]]
        self.driver.call("send_dpi_changed", program.hwnd, 144, *suggested)
        self.assertEqual(suggested, program.info()["rect"])
        self.assertEqual([muldiv(w, 144) for w in before], [c["width"] for c in program.columns()])
        icon = self.driver.call("list_icon_rect", list_window, 0)
        self.assertEqual(24, icon[2] - icon[0])
        # The controls laid out for 144 DPI: the list leaves 33 pixels below it.
        client = program.info()["client"]
        list_rect = program.control_info(IDC_LIST)["rect"]
        self.assertEqual(client[3] - 33, list_rect[3])
        self.screenshot(self.name("moved_to_144"))

        self.driver.call("send_dpi_changed", program.hwnd, 96, *rect)
        self.assertEqual(rect, program.info()["rect"])
        self.assertEqual(before, [c["width"] for c in program.columns()])
        self.assertEqual(16, self.driver.call("list_icon_rect", list_window, 0)[2] -
                         self.driver.call("list_icon_rect", list_window, 0)[0])
        program.post_command(ID_APP_EXIT)
        self.assertEndsNormally(program)


class Dpi144(Scaled, PopupTestCase):
    DPI = 144
    NEW_DPI = 96


class Dpi192(Scaled, PopupTestCase):
    DPI = 192
    NEW_DPI = 144


if __name__ == "__main__":
    main()
