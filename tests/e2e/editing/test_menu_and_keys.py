"""The list's context menu and keys open the person dialog as a user
expects, and leave the file alone when nothing is saved."""

from fennora_e2e.editing import (ADD, ADD_CAPTION, DELETE, EDIT, EDIT_CAPTION, IDC_PERSON_NAME, IDNO, IDYES,
                                 Editing)
from fennora_e2e.fixtures import everyday_people
from fennora_e2e.testcase import FennoraTestCase, main


class MenuAndKeys(FennoraTestCase):
    def test_edit_from_the_menu_shows_the_row(self):
        people = everyday_people(self.today)
        program = self.start(self.install(people))
        editing = Editing(program)
        editing.right_click_row("Alice Example")
        self.screenshot("menu")
        editing.pick(EDIT)
        dialog = editing.person_dialog(EDIT_CAPTION)
        self.screenshot("edit")
        alice = people[0]
        self.assertEqual(("Alice Example", alice.born.day - 1, alice.born.month - 1, str(alice.born.year), False,
                          "alice@example.com"), dialog.fields())
        dialog.cancel()
        self.assertTrue(program.running())

    def test_keys(self):
        program = self.start()
        editing = Editing(program)
        rows = program.rows()
        editing.click_row("bob")
        program.driver.call("keys", "insert")
        dialog = editing.person_dialog(ADD_CAPTION)
        self.assertEqual(("", -1, -1, "", True, ""), dialog.fields())
        dialog.cancel()
        editing.menu_by_keys("shift+F10")
        editing.pick(ADD)
        editing.person_dialog(ADD_CAPTION).cancel()
        program.driver.call("keys", "Delete")
        box = editing.message_box()
        self.screenshot("delete_question")
        self.assertEqual("Delete bob?", box["text"])
        self.assertEqual({IDYES: ("&Yes", False), IDNO: ("&No", True)}, box["buttons"])
        editing.answer(box, "Return")
        self.assertEqual(rows, program.rows())
        editing.menu_by_keys("shift+F10")
        editing.pick(DELETE)
        editing.answer(editing.message_box(), "n")
        self.assertEqual(rows, program.rows())
        program.keys("Escape")
        self.assertEndsNormally(program)


if __name__ == "__main__":
    main()
