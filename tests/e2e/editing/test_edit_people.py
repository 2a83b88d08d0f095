"""Adding, editing and deleting people in the window, as a user does it:
the list's context menu, Insert, a double-click and Delete; the data file
then holds the change with a backup of what it was, and the list shows it
with the changed row selected."""

import datetime

from editing_user import EditingTestCase, YearLess
from fennora_e2e.editing import ADD, ADD_CAPTION, DELETE, EDIT_CAPTION, IDNO, IDYES
from fennora_e2e.fixtures import Person, everyday_people
from fennora_e2e.testcase import main


class EditPeople(EditingTestCase):
    def test_add_through_the_menu(self):
        self.start_editing(everyday_people(self.today))
        anna = Person("Anna Example", datetime.date(1985, 3, 7), False, "anna@example.com")
        self.editing.right_click_row("bob")
        self.editing.pick(ADD)
        dialog = self.editing.person_dialog(ADD_CAPTION)
        dialog.fill(name=anna.name, day=7, month=3, year="1985", male=False, email=anna.email)
        self.screenshot("add_filled")
        dialog.ok()
        dialog.wait_closed()
        self.assertShows(self.people + [anna], selected=anna)
        self.expect_saved(self.lines()[:-1] + [anna.line(10), ""])
        self.assertSelectionStays(anna)
        self.screenshot("added")

    def test_add_with_insert_a_birthday_without_its_year(self):
        self.start_editing(everyday_people(self.today))
        zoe = YearLess("Zoe Noyear", 15, 8, False)
        self.program.click_into(1000)
        self.program.driver.call("keys", "insert")
        dialog = self.editing.person_dialog(ADD_CAPTION)
        dialog.fill(name=zoe.name, day=15, month=8, male=False)
        dialog.ok()
        dialog.wait_closed()
        self.assertShows(self.people + [zoe], selected=zoe)
        self.expect_saved(self.lines()[:-1] + [zoe.line(10), ""])

    def test_edit_by_double_click(self):
        self.start_editing(everyday_people(self.today))
        bob = self.people[1]
        row = self.editing.row_index("bob")
        left, top, right, bottom = self.editing.row_rect(row)
        self.program.bring_to_front()
        self.program.click(left + 20, (top + bottom) // 2, "left", 2)
        dialog = self.editing.person_dialog(EDIT_CAPTION)
        self.assertEqual(("bob", bob.born.day - 1, bob.born.month - 1, str(bob.born.year), True, ""),
                         dialog.fields())
        robert = Person("Robert Builder", datetime.date(1990, 12, 31), True, "rob@example.net")
        dialog.fill(name=robert.name, day=31, month=12, email=robert.email)
        dialog.ok()
        dialog.wait_closed()
        people = [robert if p is bob else p for p in self.people]
        self.assertShows(people, selected=robert)
        lines = self.lines()
        lines[lines.index(bob.line(2))] = robert.line(2)
        self.expect_saved(lines)

    def test_delete_asks_first(self):
        self.start_editing(everyday_people(self.today))
        frank = self.people[6]
        self.editing.click_row("frank")
        self.program.driver.call("keys", "Delete")
        box = self.editing.message_box()
        self.assertEqual("Delete frank?", box["text"])
        self.assertEqual({IDYES: ("&Yes", False), IDNO: ("&No", True)}, box["buttons"], "No is the default")
        self.editing.answer(box, "Return")
        self.assertShows(self.people)
        self.expect_unchanged()

        self.editing.right_click_row("frank")
        self.editing.pick(DELETE)
        box = self.editing.message_box()
        self.assertEqual("Delete frank?", box["text"])
        self.editing.answer(box, "y")
        people = [p for p in self.people if p is not frank]
        self.assertShows(people)
        lines = self.lines()
        lines.remove(frank.line(7))
        self.expect_saved(lines)
        self.program.keys("Escape")
        self.assertEndsNormally(self.program)


if __name__ == "__main__":
    main()
