"""What the editing scenarios share: the data file's expected bytes after a
change, and the list's rows as the user sees them."""

import datetime

from fennora_e2e.editing import Editing
from fennora_e2e.fixtures import MONTHS, Person, data_file, row_texts
from fennora_e2e.testcase import FennoraTestCase
from fennora_e2e.waiting import WaitTimeout, wait_until

DATA = "Fennora.ini"
BACKUP = "Fennora.ini.bak"


class YearLess(Person):
    """A person whose birthday is known without its year."""

    def __init__(self, name, day, month, male, email=""):
        super().__init__(name, None, male, email)
        self.day, self.month = day, month

    def line(self, number):
        return "%s=%s;%02d.%02d.;%s;%s;" % (number, self.name, self.day, self.month, "1" if self.male else "0",
                                           self.email)


def shown_row(person, today):
    """The list row of a person (long dates); without a year, the date has
    no year and there is no age."""
    if isinstance(person, YearLess):
        with_year = Person(person.name, datetime.date(2001, person.month, person.day), person.male)
        name, _, days_left, _ = row_texts(with_year, today, False)
        return (name, "%d %s" % (person.day, MONTHS[person.month - 1]), days_left, "-")
    return row_texts(person, today, False)


class EditingTestCase(FennoraTestCase):
    """A program with the everyday people, and the file's bytes as data_file makes them."""

    def start_editing(self, people):
        self.people = list(people)
        self.original = data_file(self.people, self.codepage)
        self.installation = self.install(data=self.original)
        self.program = self.start(self.installation)
        self.editing = Editing(self.program)
        return self.program

    def lines(self):
        return self.original.decode("cp%d" % self.codepage).split("\r\n")

    def expect_saved(self, lines, encoding=None, mark=b""):
        """The data file now holds these lines (CRLF, in the code page unless
        another encoding is given), and the backup the file as it was."""
        data = mark + "\r\n".join(lines).encode(encoding or "cp%d" % self.codepage)
        self.installation.expect_file(DATA, data)
        self.installation.expect_file(BACKUP, self.original)
        self.assertEqual(data, self.installation.read(DATA))
        self.assertEqual(self.original, self.installation.read(BACKUP))

    def expect_unchanged(self):
        self.assertEqual(self.original, self.installation.read(DATA))
        self.assertIsNone(self.installation.read(BACKUP))

    def rows_of(self, people):
        return sorted(shown_row(p, self.today) for p in people)

    def assertShows(self, people, selected=None):
        """The list shows these people (in its sort order, which other
        scenarios check) and, when given, the selected person's row in view."""
        self.assertRows(self.rows_of(people), _SortedRows(self.program), "the list after the change")
        if selected is None:
            return
        rows = self.program.rows()
        state = self.editing.state()
        expected = shown_row(selected, self.today)
        self.assertEqual([expected], [rows[i] for i in state["selected"]], "the selected row")
        (index,) = state["selected"]
        self.assertTrue(state["top"] <= index < state["top"] + max(1, state["per_page"]),
                        "row %d in view: %r" % (index, state))


    def assertSelectionStays(self, selected, seconds=2.0):
        """The program's own save is not read back: the file watcher's
        report of it (after its half-second quiet period) neither fills the
        list again nor loses the selection. Watched for a while, as only
        time shows that nothing happens."""
        expected = shown_row(selected, self.today)
        changed = []

        def lost():
            rows = self.editing.selected_rows()
            changed[:] = rows
            return rows != [expected]
        try:
            wait_until(lost, seconds, "the selection to be lost")
        except WaitTimeout:
            return
        self.fail("the selection was lost: %r selected" % changed)


class _SortedRows:
    """The program's rows sorted, for assertRows's comparison."""

    def __init__(self, program):
        self._program = program

    def rows(self):
        return sorted(self._program.rows())
