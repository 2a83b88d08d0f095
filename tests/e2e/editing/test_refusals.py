"""What the data file cannot hold is refused with a message that says why,
and the dialog keeps what was typed; an ANSI file that cannot hold a
typed character is saved as UTF-8 only when the user says so."""

import codecs
import datetime

from editing_user import EditingTestCase
from fennora_e2e.editing import (ADD_CAPTION, IDC_PERSON_DAY, IDC_PERSON_NAME, IDNO, IDOK, IDYES)
from fennora_e2e.fixtures import Person, everyday_people
from fennora_e2e.testcase import main


class Refusals(EditingTestCase):
    def test_refused_fields_keep_the_dialog_open(self):
        self.start_editing(everyday_people(self.today))
        self.program.click_into(1000)
        self.program.driver.call("keys", "insert")
        dialog = self.editing.person_dialog(ADD_CAPTION)
        cases = [
            # name, day, month, the message's start, the field that gets the focus
            ("", 1, 1, "The name is empty", IDC_PERSON_NAME),
            ("Anna;Example", 1, 1, "The name cannot hold a \";\"", IDC_PERSON_NAME),
            ("Anna Example", 31, 4, "The date 31.04.", IDC_PERSON_DAY),
        ]
        for name, day, month, message, field in cases:
            with self.subTest(name=name, day=day, month=month):
                dialog.fill(name=name, day=day, month=month)
                dialog.ok()
                box = self.editing.message_box()
                self.assertTrue(box["text"].startswith(message), box["text"])
                self.assertEqual({IDOK: ("OK", True)}, box["buttons"])
                if name == "Anna;Example":
                    self.screenshot("refused_name")
                self.editing.answer(box, "Return")
                self.assertTrue(dialog.exists())
                self.assertEqual((name, day - 1, month - 1), dialog.fields()[:3], "what was typed stays")
                self.assertEqual(dialog.control(field), dialog.focus(), "the focus on the field to correct")
        dialog.cancel()
        self.assertShows(self.people)
        self.expect_unchanged()

    def test_a_character_the_code_page_lacks(self):
        self.start_editing(everyday_people(self.today))
        lukasz = Person("\u0141ukasz Nowak", datetime.date(1977, 5, 17), True)
        self.program.click_into(1000)
        self.program.driver.call("keys", "insert")
        dialog = self.editing.person_dialog(ADD_CAPTION)
        dialog.fill(name=lukasz.name, day=17, month=5, year="1977", male=True)
        dialog.ok()
        box = self.editing.message_box()
        self.assertIn("UTF-8", box["text"])
        self.assertEqual({IDYES, IDNO}, set(box["buttons"]))
        self.editing.answer(box, "n")
        self.assertTrue(dialog.exists(), "No goes back to the dialog")
        self.assertEqual(lukasz.name, dialog.text(IDC_PERSON_NAME))
        self.expect_unchanged()

        dialog.ok()
        self.editing.answer(self.editing.message_box(), "y")
        dialog.wait_closed()
        self.assertShows(self.people + [lukasz], selected=lukasz)
        self.expect_saved(self.lines()[:-1] + [lukasz.line(10), ""], encoding="utf-8", mark=codecs.BOM_UTF8)


if __name__ == "__main__":
    main()
