"""The data file edited while the program runs: a save in place or through a
rename is read again once it has settled, the list is filled anew in its
order and the reminder check runs, so that a person added with a birthday
today gets a popup within a few seconds, and a person removed or edited
loses his popup or gets it with the new texts. A deleted file leaves the list as
it was, without a message; a file an editor still holds is read once it is
let go; overlong lines are warned about as at start-up. The program never
writes the file."""

import time

from fennora_e2e.fixtures import Person, born_in, data_file, everyday_people
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until

from live_user import DAYS_LEFT, LiveTestCase, Popups

# Stored sort: Days Left, descending; a birthday today goes to the bottom.
SORT = {"SortColumn": DAYS_LEFT, "SortAscending": 0}
# How long a change that must show nothing is watched: well past the quiet
# period of half a second after the last change.
QUIET_WATCH_S = 3


def dated_people(today):
    """everyday_people without the record lacking a date, whose "-" would tie
    with a birthday today in the Days Left column."""
    return [p for p in everyday_people(today) if p.born]


def newcomer(today, name):
    return Person(name, born_in(today, 0, 1995), False, "%s@example.org" % name.split()[0].lower())


class DataFileChanges(LiveTestCase):

    def start_live(self, people):
        installation = self.install(data=data_file(people, self.codepage))
        program = self.start_due(installation, **SORT)
        program.wait_visible()
        self.wait_rows(program, self.expected_rows(installation, self.today, descending=True), "the rows at start")
        return installation, program

    def assertAnnounced(self, installation, program, name):
        """The list shows the people in its order, and the newcomer's popup
        is the only one open."""
        popups = Popups(self, program)
        self.wait_rows(program, self.expected_rows(installation, self.today, descending=True), "the new rows")
        (popup,) = popups.wait_faded(1)
        self.assertEqual(newcomer(self.today, name).email, self.announced(popups, popup))
        self.assertEqual([], program.message_boxes())

    def test_a_save_in_place_and_one_through_a_rename_each_announce_a_newcomer(self):
        people = dated_people(self.today)
        installation, program = self.start_live(people)
        popups = Popups(self, program)
        self.assertEqual([], popups.all())

        newcomers = []
        for name, through_rename in (("Nina Inplace", False), ("Rita Renamed", True)):
            with self.subTest(through_rename=through_rename):
                # Each save brings one more newcomer due today; the popups of
                # those before stay open: only the newcomer is due.
                before = popups.all()
                newcomers.append(newcomer(self.today, name))
                saved = time.monotonic()
                installation.save_data(data_file(people + newcomers, self.codepage),
                                       through_rename=through_rename)
                self.wait_rows(program, self.expected_rows(installation, self.today, descending=True),
                               "the rows with %s" % name)
                now = popups.wait_faded(len(before) + 1)
                print("%s: rows and popup %.1f s after the save" % (name, time.monotonic() - saved))
                self.assertEqual(before, now[:len(before)], "the popups already open stay")
                self.assertEqual(newcomer(self.today, name).email, self.announced(popups, now[-1]))
                self.assertEqual([], program.message_boxes())
        self.assertStillToday()

    def test_a_person_removed_or_edited_in_the_file_loses_or_changes_his_popup(self):
        """No popup shows what the list no longer has: the popup of a person
        whose line is removed closes, that of a person whose line is edited
        gives way to one with the new texts, and the others stay."""
        people = dated_people(self.today)
        ada, eve, ida = (newcomer(self.today, name) for name in ("Ada Leaving", "Eve Edited", "Ida Staying"))
        installation, program = self.start_live(people + [ada, eve, ida])
        popups = Popups(self, program)
        by_address = {self.announced(popups, popup): popup for popup in popups.wait_faded(3)}
        self.assertEqual({ada.email, eve.email, ida.email}, set(by_address))

        edited = Person(eve.name, eve.born, eve.male, "eve.new@example.org")
        installation.save_data(data_file(people + [edited, ida], self.codepage))
        self.wait_rows(program, self.expected_rows(installation, self.today, descending=True),
                       "the rows without Ada and with Eve's new address")
        now = popups.wait_faded(2)
        self.assertFalse(popups.exists(by_address[ada.email]), "the removed person's popup closed")
        self.assertFalse(popups.exists(by_address[eve.email]), "the edited person's old popup closed")
        self.assertTrue(popups.exists(by_address[ida.email]), "the other popup stays")
        (replaced,) = [p for p in now if p["hwnd"] != by_address[ida.email]["hwnd"]]
        self.assertEqual("eve.new@example.org", self.announced(popups, replaced))
        self.assertEqual([], program.message_boxes())
        self.assertStillToday()

    def test_a_deleted_file_keeps_the_list_and_a_new_one_is_read(self):
        people = dated_people(self.today)
        installation, program = self.start_live(people)
        rows = program.rows()

        installation.remove_data()
        deadline = time.monotonic() + QUIET_WATCH_S
        while time.monotonic() < deadline:
            self.assertEqual(rows, program.rows(), "the list after the file was deleted")
            self.assertEqual([], program.message_boxes(), "no message about the missing file")
            time.sleep(0.2)

        installation.save_data(data_file(people + [newcomer(self.today, "Olga Anew")], self.codepage))
        self.assertAnnounced(installation, program, "Olga Anew")
        self.assertStillToday()

    def test_a_file_an_editor_still_holds_is_read_once_let_go(self):
        people = dated_people(self.today)
        installation, program = self.start_live(people)
        rows = program.rows()

        self.assertTrue(self.driver.call("hold_file", installation.data_file))
        try:
            installation.save_data(data_file(people + [newcomer(self.today, "Hana Held")], self.codepage))
            # Held open for writing, the file cannot be read; it is tried again.
            deadline = time.monotonic() + QUIET_WATCH_S
            while time.monotonic() < deadline:
                self.assertEqual(rows, program.rows(), "the list while the file is held")
                time.sleep(0.2)
            self.assertEqual([], program.message_boxes())
        finally:
            self.driver.call("release_file", installation.data_file)
        self.assertAnnounced(installation, program, "Hana Held")
        self.assertStillToday()

    def test_overlong_lines_are_warned_about_as_at_start(self):
        people = dated_people(self.today)
        installation, program = self.start_live(people)
        overlong = b"; " + b"x" * 3000 + b"\r\n"
        installation.save_data(overlong + data_file(people + [newcomer(self.today, "Lena Long")], self.codepage))

        # One warning for the one cut of the long line, a box as at start-up;
        # the list is filled once they are closed.
        box = wait_until(program.message_boxes, 15, "the overlong-line warning")[0]
        self.assertEqual("Warning !", box["text"])
        self.driver.call("set_foreground", box["hwnd"])
        self.driver.call("keys", "Return")
        wait_until(lambda: not self.driver.call("info", box["hwnd"])["exists"], 10, "the warning to close")
        self.assertAnnounced(installation, program, "Lena Long")
        self.assertStillToday()


if __name__ == "__main__":
    main()
