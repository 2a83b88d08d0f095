"""A save that cannot be made changes nothing and says why: a read-only
file, and a file another program saved while the dialog was open."""

import os

from editing_user import EditingTestCase
from fennora_e2e.editing import EDIT, EDIT_CAPTION, IDOK
from fennora_e2e.fixtures import Person, data_file, everyday_people
from fennora_e2e.testcase import main


class SaveFailures(EditingTestCase):
    def test_read_only_file(self):
        self.start_editing(everyday_people(self.today))
        path = self.session.unix_path(self.installation.data_file)
        os.chmod(path, 0o444)
        self.addCleanup(os.chmod, path, 0o644)
        self.editing.right_click_row("bob")
        self.editing.pick(EDIT)
        dialog = self.editing.person_dialog(EDIT_CAPTION)
        dialog.fill(name="Robert")
        dialog.ok()
        box = self.editing.message_box()
        self.screenshot("read_only")
        self.assertIn("read-only", box["text"])
        self.assertEqual({IDOK: ("OK", True)}, box["buttons"])
        self.editing.answer(box, "Return")
        self.assertTrue(dialog.exists(), "the dialog stays for another try")
        self.assertEqual("Robert", dialog.fields()[0])
        dialog.cancel()
        self.assertShows(self.people)
        self.expect_unchanged()

    def test_file_held_by_another_program(self):
        self.start_editing(everyday_people(self.today))
        path = self.installation.data_file
        self.assertTrue(self.driver.call("hold_file", path, "exclusive"))
        self.addCleanup(self.driver.call, "release_file", path)
        self.editing.click_row("frank")
        self.program.driver.call("keys", "Delete")
        self.editing.answer(self.editing.message_box(), "y")
        box = self.editing.message_box()
        self.assertIn("another program is using the file", box["text"])
        self.editing.answer(box, "Return")
        self.assertShows(self.people)
        self.driver.call("release_file", path)
        self.expect_unchanged()

    def test_file_saved_by_another_program_meanwhile(self):
        self.start_editing(everyday_people(self.today))
        self.editing.right_click_row("bob")
        self.editing.pick(EDIT)
        dialog = self.editing.person_dialog(EDIT_CAPTION)
        # An editor changes bob's line while the dialog is open.
        others = [Person("bobby", p.born, p.male) if p.name == "bob" else p for p in self.people]
        saved = data_file(others, self.codepage)
        self.installation.save_data(saved)
        dialog.fill(name="Robert", day=2, month=2)
        dialog.ok()
        box = self.editing.message_box()
        self.assertIn("changed by another program", box["text"])
        self.editing.answer(box, "Return")
        dialog.wait_closed()
        self.assertEqual(saved, self.installation.read("Fennora.ini"), "nothing changed")
        self.assertIsNone(self.installation.read("Fennora.ini.bak"))
        # The list follows the other program's save.
        self.assertShows(others)


if __name__ == "__main__":
    main()
