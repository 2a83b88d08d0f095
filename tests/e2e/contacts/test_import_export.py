"""Contacts into the list and birthdays out to a calendar, as a user does
it: the list's menu, the system's file dialog, the import preview worked
with the keyboard (a gender chosen, one contact unchecked); a second import
of the same file finds everyone listed; the exported calendar read by
python3-icalendar, its rules expanded by python3-dateutil."""

import datetime
import os

from contacts_user import (EXPORT, GENDER, IDC_IMPORT_LEFT_OUT, IDC_IMPORT_MAN, IDC_IMPORT_STATE, IMPORT, OPEN_TITLE,
                           SAVE_TITLE, STANDING, Preview, choose_file)
from fennora_e2e.editing import Editing
from fennora_e2e.fixtures import MONTHS, Person, born_in, data_file, everyday_people, row_texts
from fennora_e2e.testcase import FennoraTestCase, main
from fennora_e2e.waiting import wait_until

try:
    import icalendar
    from dateutil import rrule
except ImportError:  # the calendar check is skipped without them
    icalendar = None

DATA = "Fennora.ini"
BACKUP = "Fennora.ini.bak"
FOLDER = "C:\\contacts"


def long_date(day, month, year):
    return "%d %s %d" % (day, MONTHS[month - 1], year) if year else "%d %s" % (day, MONTHS[month - 1])


class ImportExport(FennoraTestCase):
    def setUp(self):
        super().setUp()
        self.people = everyday_people(self.today)
        self.original = data_file(self.people, self.codepage)
        self.installation = self.install(data=self.original)
        self.folder = self.session.unix_path(FOLDER)
        os.makedirs(self.folder, exist_ok=True)
        alice = self.people[0]
        self.greta = Person("Greta Gender", born_in(self.today, 150, 1991), False, "greta@example.org")
        self.hugo = Person("Hugo Unknown", born_in(self.today, 220, 1980), True)
        ida = born_in(self.today, 250, 2000)
        self.ida = (ida.day, ida.month)
        cards = [
            # Alice is listed: her address in other letters, another birthday.
            ("Alice Other", "1999-01-02", "F", "ALICE@Example.COM"),
            (self.greta.name, self.greta.born.isoformat(), "F", self.greta.email),
            (self.hugo.name, self.hugo.born.strftime("%Y%m%d"), None, ""),
            ("Ida Noyear", "--%02d%02d" % (ida.month, ida.day), "F", ""),
            ("Jon Nobirthday", None, "M", ""),
            ("Kim Words", "spring", "F", ""),
        ]
        lines = []
        for name, bday, gender, email in cards:
            lines += ["BEGIN:VCARD", "VERSION:4.0", "FN:" + name]
            if bday == "spring":
                lines.append("BDAY;VALUE=text:" + bday)
            elif bday:
                lines.append("BDAY:" + bday)
            if gender:
                lines.append("GENDER:" + gender)
            if email:
                lines.append("EMAIL:" + email)
            lines.append("END:VCARD")
        with open(os.path.join(self.folder, "people.vcf"), "w", encoding="utf-8", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n")
        self.program = self.start(self.installation)
        self.editing = Editing(self.program)
        self.alice_row = ("Alice Other", "2 January 1999", "woman", "ALICE@Example.COM", "already listed")

    def open_preview(self):
        self.editing.right_click_row("bob")
        self.editing.pick(IMPORT)
        choose_file(self.program, OPEN_TITLE, FOLDER + "\\people.vcf")
        return Preview(self.program)

    def assertListShows(self, people):
        expected = sorted(row_texts(p, self.today, False) for p in people)
        wait_until(lambda: sorted(self.program.rows()) == expected, 10, "the list to show %d people" % len(people))

    def test_import_twice_then_export(self):
        preview = self.open_preview()
        greta, hugo = self.greta, self.hugo
        ida_row = ("Ida Noyear", long_date(self.ida[0], self.ida[1], 0), "woman", "", "new")
        self.assertEqual([
            self.alice_row,
            (greta.name, long_date(greta.born.day, greta.born.month, greta.born.year), "woman", greta.email, "new"),
            (hugo.name, long_date(hugo.born.day, hugo.born.month, hugo.born.year), "? choose", "", "new"),
            ida_row,
        ], preview.rows())
        self.assertEqual([False, True, True, True], preview.checked(), "new people come checked")
        self.assertEqual("Left out: 1 without a birthday, 1 with a birthday in words.",
                         preview.text(IDC_IMPORT_LEFT_OUT))
        self.assertFalse(preview.import_enabled(), "Import waits for Hugo's gender")
        self.assertIn("1 checked contact needs man or woman", preview.text(IDC_IMPORT_STATE))
        self.screenshot("preview_opened")

        # Hugo a man, with the keyboard; then Ida unchecked with Space.
        preview.select(2)
        self.assertTrue(preview.enabled(IDC_IMPORT_MAN))
        preview.press("m", lambda: preview.rows()[2][GENDER] == "man (chosen)", "Hugo a man")
        self.assertTrue(preview.import_enabled())
        preview.toggle(3)
        self.assertEqual([False, True, True, False], preview.checked())
        self.assertEqual("Import adds 2 people.", preview.text(IDC_IMPORT_STATE))
        self.screenshot("preview_chosen")
        preview.import_()

        self.assertListShows(self.people + [greta, hugo])
        lines = self.original.decode("cp%d" % self.codepage).split("\r\n")
        saved = "\r\n".join(lines[:-1] + [greta.line(10), hugo.line(11), ""]).encode("cp%d" % self.codepage)
        wait_until(lambda: self.installation.read(DATA) == saved, 10, "the data file to hold the two")
        self.assertEqual(self.original, self.installation.read(BACKUP), "one save: the backup is the file before")
        self.assertEqual([], self.program.message_boxes())

        # The same file again: everyone imported is listed and unchecked.
        preview = self.open_preview()
        rows = preview.rows()
        self.assertEqual(["already listed", "already listed", "already listed", "new"], [r[STANDING] for r in rows])
        self.assertEqual([False, False, False, True], preview.checked())
        self.assertEqual(ida_row, rows[3])
        preview.toggle(3)
        self.assertFalse(preview.import_enabled())
        self.assertEqual("Nobody to import: check the contacts to add.", preview.text(IDC_IMPORT_STATE))
        preview.cancel()
        self.assertEqual(saved, self.installation.read(DATA))
        self.assertEqual(self.original, self.installation.read(BACKUP))
        self.installation.expect_file(DATA, saved)
        self.installation.expect_file(BACKUP, self.original)

        # Out to a calendar: the extension comes from the dialog.
        self.editing.right_click_row("bob")
        self.editing.pick(EXPORT)
        choose_file(self.program, SAVE_TITLE, FOLDER + "\\birthdays")
        box = self.editing.message_box()
        self.assertEqual("1 person has no date that a calendar has and is left out of %s\\birthdays.ics." % FOLDER,
                         box["text"])
        self.editing.answer(box, "Return")
        with open(os.path.join(self.folder, "birthdays.ics"), "rb") as f:
            self.check_calendar(f.read(), [p for p in self.people + [greta, hugo] if p.born])

    def check_calendar(self, raw, people):
        if icalendar is None:
            self.skipTest("python3-icalendar or python3-dateutil is not installed")
        events = {str(e["SUMMARY"]): e for e in icalendar.Calendar.from_ical(raw).walk("VEVENT")}
        self.assertEqual(sorted("%s (%d)" % (p.name, p.born.year) for p in people), sorted(events))
        for person in people:
            event = events["%s (%d)" % (person.name, person.born.year)]
            self.assertEqual(person.born, event["DTSTART"].dt, person.name)
            start = datetime.datetime.combine(person.born, datetime.time())
            rule = rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=start)
            first = self.today.year
            got = [d.date() for d in rule.between(datetime.datetime(first, 1, 1),
                                                   datetime.datetime(first + 9, 12, 31), inc=True)]
            self.assertEqual([person.born.replace(year=y) for y in range(first, first + 10)], got, person.name)


if __name__ == "__main__":
    main()
