"""The maker's notice at the bottom right of the window: blue text on the
window's face, the hand over it, and a click that opens the product's web
page, once."""

import os
import re

from fennora_e2e.image import Pixels, blue, dark
from fennora_e2e.pointer import Pointer
from fennora_e2e.program import IDC_LINK, IDC_LIST, centre
from fennora_e2e.session import repo_root
from fennora_e2e.testcase import FennoraTestCase, main
from fennora_e2e.url_recorder import UrlRecorder
from fennora_e2e.waiting import wait_until

HAND = (32, 32, 5, 0)  # cursor 132: 32 x 32, hot spot at the finger's tip


def web_page():
    """String 131 as the resource script has it."""
    with open(os.path.join(repo_root(), "res", "fennora.rc"), encoding="utf-8") as f:
        return re.search(r'IDS_WEB_PAGE\s+"([^"]*)"', f.read()).group(1)


class LinkLabel(FennoraTestCase):

    def test_blue_notice_on_the_window_face(self):
        program = self.start()
        self.assertEqual("\u00a9 Quorvane", program.text(IDC_LINK))
        label = program.control_info(IDC_LINK)
        window = program.info()
        # Only the part inside the window shows.
        left, top, right, bottom = label["rect"]
        right = min(right, window["client"][2])
        shot = self.screenshot("label")
        pixels = Pixels(shot, (left, top, right, bottom))
        ink = pixels.ink_box(blue)
        self.assertIsNotNone(ink, "blue text")
        self.assertGreater(len(pixels.points(blue)), 20)
        self.assertEqual([], pixels.points(dark), "no black text")
        # The background is the face colour the rest of the window's bottom has.
        face = Pixels(shot, (window["client"][0] + 2, bottom - 2, window["client"][0] + 4, bottom)).at(0, 0)
        corners = [pixels.at(0, 0), pixels.at(pixels.width - 1, pixels.height - 1)]
        self.assertEqual([face, face], corners)

    def test_hand_over_the_label_arrow_elsewhere(self):
        program = self.start()
        pointer = Pointer(self.session.display)
        self.addCleanup(pointer.close)
        places = [
            ("the list", IDC_LIST, False),
            ("the label", IDC_LINK, True),
            ("the list again", IDC_LIST, False),
        ]
        program.bring_to_front()
        for name, control, hand in places:
            with self.subTest(name):
                info = program.control_info(control)
                x, y = centre(info["rect"])
                if control == IDC_LINK:
                    x = info["rect"][0] + 10  # on the text, inside the window
                self.session.xdotool("mousemove", x, y)
                if hand:
                    wait_until(lambda: pointer.shape() == HAND, 10, "the hand cursor")
                else:
                    wait_until(lambda: pointer.shape() != HAND, 10, "another cursor than the hand")

    def test_click_opens_the_web_page_once(self):
        recorder = UrlRecorder(self.session)
        program = self.start()
        program.bring_to_front()
        label = program.control_info(IDC_LINK)
        self.session.xdotool("mousemove", label["rect"][0] + 10, centre(label["rect"])[1], "click", 1)
        wait_until(recorder.lines, 20, "the shell to open the page")
        program.responsive()
        recorder.wait_settled()
        self.assertEqual([web_page()], recorder.opened())
        self.assertTrue(program.running())
        self.assertTrue(program.info()["visible"])


if __name__ == "__main__":
    main()
