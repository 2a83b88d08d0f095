"""Starting: the "/minimized" switch, and a missing data file."""

from fennora_e2e.fixtures import everyday_people
from fennora_e2e.image import Pixels, red
from fennora_e2e.program import CAPTION, ID_APP_EXIT, IDC_LIST
from fennora_e2e.testcase import FennoraTestCase, main
from fennora_e2e.waiting import wait_until

MISSING_FILE_MESSAGE = "Ini-file missing or incorrectly formatted."
SS_TYPEMASK = 0x1F
SS_ICON = 0x03
WATCH_MS = 2000  # how long the window is watched after it has been created


class Start(FennoraTestCase):

    def test_minimized_switch_keeps_the_window_out_of_sight(self):
        installation = self.install()
        # (arguments, whether the window stays hidden)
        cases = [
            ("", False),
            ("/minimized", True),
            ("/Minimized", False),           # the search is case-sensitive
            ("-minimized", False),           # and includes the slash
            ("x/minimizedy", True),          # anywhere in the arguments
            ("/other /minimized", True),
        ]
        for args, hidden in cases:
            with self.subTest(args=args):
                self.settings.clear()
                program = self.start(installation, args=args, visible=False)
                watched = self.driver.call("watch_visible", program.pid, CAPTION, WATCH_MS, timeout=60)
                self.assertNotEqual(0, watched["hwnd"], "the window was created")
                program.wait_window()
                self.assertTrue(program.responsive())
                if hidden:
                    self.assertEqual(0, watched["visible_samples"],
                                     "visible %d ms after creation" % watched["first_visible_ms"])
                    self.assertFalse(program.info()["visible"])
                    # Loaded all the same.
                    self.assertEqual(len(everyday_people(self.today)), len(program.rows()))
                else:
                    # The same watch sees a window that does show.
                    self.assertGreater(watched["visible_samples"], 0)
                    self.assertTrue(program.info()["visible"])
                program.post_command(ID_APP_EXIT)
                self.assertEndsNormally(program)
                self.assertIn("SortColumn", self.settings.read(), "an orderly end, settings stored")

    def test_missing_data_file_is_reported_and_the_list_stays_empty(self):
        installation = self.install(missing_data=True)
        program = self.start(installation, visible=False)
        boxes = wait_until(lambda: [b for b in program.message_boxes() if any(
            c["text"] == MISSING_FILE_MESSAGE for c in b["controls"])], 30, "the message box")
        box = boxes[0]
        self.assertTrue(box["visible"])
        buttons = [c for c in box["controls"] if c["class"] == "Button"]
        self.assertEqual(["OK"], [b["text"] for b in buttons], "one OK button")
        icons = [c for c in box["controls"] if c["class"] == "Static" and c["style"] & SS_TYPEMASK == SS_ICON]
        self.assertEqual(1, len(icons), "an icon")
        # The error icon is the red one.
        shot = self.screenshot("missing_data_file")
        icon = Pixels(shot, icons[0]["rect"])
        self.assertGreater(len(icon.points(red)), icon.width * icon.height // 4, "a red error icon")

        program.click_center(buttons[0]["rect"])
        wait_until(lambda: not program.message_boxes(), 10, "the message box to close")
        program.wait_visible()
        self.assertEqual([], program.rows())
        self.assertTrue(program.control(IDC_LIST))
        program.keys("Escape")
        self.assertEndsNormally(program)


if __name__ == "__main__":
    main()
