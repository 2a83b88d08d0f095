"""A line too long for the program's line buffer, as the running program
shows it: one warning box per cut, each naming its line, and every record
after the long line still listed."""

from fennora_e2e.fixtures import Person, born_in
from fennora_e2e.image import Pixels
from fennora_e2e.testcase import FennoraTestCase, main
from fennora_e2e.waiting import wait_until

SS_TYPEMASK = 0x1F
SS_ICON = 0x03


def yellow(rgb):
    r, g, b = rgb
    return r > 180 and g > 150 and b < 110


class OverlongLines(FennoraTestCase):

    def warning_box(self, program, text):
        """The warning box showing text, once it is up."""
        def shown():
            return [b for b in program.message_boxes()
                    if b["visible"] and any(c["text"] == text for c in b["controls"])]
        return wait_until(shown, 30, "the warning %r" % text)[0]

    def test_each_cut_is_warned_about_and_the_records_after_it_are_listed(self):
        before = Person("Anna Before", born_in(self.today, 10, 1980), False)
        after = Person("Bert After", born_in(self.today, 20, 1970), True)
        # Line 3 holds 5000 characters: cut after 2047 and again after 4094,
        # its pieces counting as lines 3, 4 and 5; the record after it is on
        # line 6. In UTF-8 (a name with "\u00fc"), so that the cuts fall
        # between characters.
        long_line = "3=" + "\u00fc" + "x" * 4997
        text = "\r\n".join(["; birthdays", before.line(1), long_line, after.line(4)]) + "\r\n"
        installation = self.install(data=text.encode("utf-8"))
        program = self.start(installation, visible=False)

        for line in (3, 4):
            message = "m_pBuffer overflow in line %d (line length over 2048 chars)" % line
            with self.subTest(line=line):
                box = self.warning_box(program, message)
                self.assertEqual("Warning !", box["text"])
                self.assertEqual(0, box["owner"], "no owner window")
                buttons = [c for c in box["controls"] if c["class"] == "Button"]
                self.assertEqual(["OK"], [b["text"] for b in buttons], "one OK button")
                icons = [c for c in box["controls"]
                         if c["class"] == "Static" and c["style"] & SS_TYPEMASK == SS_ICON]
                self.assertEqual(1, len(icons), "an icon")
                icon = Pixels(self.screenshot("overlong_line_%d" % line), icons[0]["rect"])
                self.assertGreater(len(icon.points(yellow)), icon.width * icon.height // 6,
                                   "the yellow warning icon")
                self.assertEqual(1, len(program.message_boxes()), "one box at a time")
                program.click_center(buttons[0]["rect"])
                wait_until(lambda: not self.driver.call("info", box["hwnd"])["exists"], 10, "the box to close")

        program.wait_visible()
        self.assertEqual([], program.message_boxes(), "no third warning")
        self.assertEqual(["Anna Before", "Bert After"], [r[0] for r in program.rows()])
        program.keys("Escape")
        self.assertEndsNormally(program)


if __name__ == "__main__":
    main()
