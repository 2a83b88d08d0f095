"""The reminders follow an edit: a deleted person's popup closes, an edited
person's popup is replaced by one with the new texts, and an added person
who is due gets one."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "live"))

from fennora_e2e.editing import ADD_CAPTION, EDIT_CAPTION, Editing  # noqa: E402
from fennora_e2e.fixtures import Person, born_in, data_file  # noqa: E402
from fennora_e2e.testcase import main  # noqa: E402
from live_user import LiveTestCase, Popups  # noqa: E402


class PopupsFollow(LiveTestCase):
    def test_deleted_edited_and_added_people(self):
        today = self.today
        people = [
            Person("Ada Today", born_in(today, 0, 1990), False, "ada@example.org"),
            Person("Cleo Twodays", born_in(today, 2, 1970), False, "cleo@example.org"),
            Person("Dan Later", born_in(today, 40, 1960), True, "dan@example.org"),
        ]
        original = data_file(people, self.codepage)
        installation = self.install(data=original)
        program = self.start_due(installation)
        popups = Popups(self, program)
        editing = Editing(program)
        self.assertEqual(["ada@example.org", "cleo@example.org"],
                         sorted(self.announced(popups, p) for p in popups.wait_faded(2)))

        # Ada deleted: her popup closes, Cleo's stays.
        editing.click_row("Ada Today")
        program.driver.call("keys", "Delete")
        editing.answer(editing.message_box(), "y")
        (cleo,) = popups.wait_faded(1)
        self.assertEqual("cleo@example.org", self.announced(popups, cleo))

        # Cleo's address edited: her popup is replaced by one with the new link.
        old = cleo
        editing.right_click_row("Cleo Twodays")
        editing.pick("e")
        dialog = editing.person_dialog(EDIT_CAPTION)
        dialog.fill(email="cleo@example.net")
        dialog.ok()
        dialog.wait_closed()
        (new,) = popups.wait_faded(1)
        self.assertFalse(popups.exists(old), "the old popup is gone")
        self.assertEqual("cleo@example.net", self.announced(popups, new))

        # A person added who is due tomorrow gets a popup.
        editing.right_click_row("Dan Later")
        editing.pick("a")
        dialog = editing.person_dialog(ADD_CAPTION)
        born = born_in(today, 1, 1961)
        dialog.fill(name="Dan Tomorrow", day=born.day, month=born.month, year=str(born.year), male=True,
                    email="tomorrow@example.org")
        dialog.ok()
        dialog.wait_closed()
        self.assertEqual(["cleo@example.net", "tomorrow@example.org"],
                         sorted(self.announced(popups, p) for p in popups.wait_faded(2)))
        lines = original.decode("cp%d" % self.codepage).split("\r\n")
        lines.remove(people[0].line(1))
        edited = Person("Cleo Twodays", people[1].born, False, "cleo@example.net")
        lines[lines.index(people[1].line(2))] = edited.line(2)
        added = Person("Dan Tomorrow", born, True, "tomorrow@example.org")
        lines.insert(len(lines) - 1, added.line(4))
        self.assertEqual("\r\n".join(lines).encode("cp%d" % self.codepage), installation.read("Fennora.ini"))
        installation.expect_file("Fennora.ini", installation.read("Fennora.ini"))
        installation.expect_file("Fennora.ini.bak", installation.read("Fennora.ini.bak"))


if __name__ == "__main__":
    main()
