"""Contacts into the list and birthdays out to a calendar, as a user does
it: the list's menu, the system's file dialog, the import preview worked
with the keyboard (a gender chosen, one contact unchecked); a second import
of the same file finds everyone listed; the exported calendar read by
python3-icalendar, its rules expanded by python3-dateutil, and imported by
khal."""

import json
import os
import shutil
import subprocess
import tempfile

from contacts_user import (BACKUP, DATA, EXPORT, FOLDER, GENDER, IDC_IMPORT_ALL_MEN, IDC_IMPORT_ALL_WOMEN,
                           IDC_IMPORT_LEFT_OUT, IDC_IMPORT_LIST, IDC_IMPORT_MAN, IDC_IMPORT_STATE, IDC_IMPORT_WOMAN,
                           IMPORT, OPEN_TITLE, SAVE_TITLE, STANDING, ContactsTestCase, Preview, choose_file)
from fennora_e2e.editing import IDCANCEL, Editing
from fennora_e2e.fixtures import MONTHS, Person, born_in, row_texts
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until

# Debian's python3-icalendar and python3-dateutil live with the system's python3.
SYSTEM_PYTHON = "/usr/bin/python3"
READ_CALENDAR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "read_calendar.py")



def long_date(day, month, year):
    return "%d %s %d" % (day, MONTHS[month - 1], year) if year else "%d %s" % (day, MONTHS[month - 1])


class ImportExport(ContactsTestCase):
    def setUp(self):
        super().setUp()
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
        ics = os.path.join(self.folder, "birthdays.ics")
        self.check_khal(ics)
        self.check_calendar(ics, [p for p in self.people + [greta, hugo] if p.born])

    def test_everyone_unknown_at_once(self):
        people = [Person("Nia %d" % i, born_in(self.today, 100 + 10 * i, 1970 + i), False) for i in range(3)]
        with open(os.path.join(self.folder, "unknown.vcf"), "w", encoding="utf-8", newline="") as f:
            for person in people:
                f.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%s\r\nBDAY:%s\r\nEND:VCARD\r\n"
                        % (person.name, person.born.isoformat()))
        self.editing.right_click_row("bob")
        self.editing.pick(IMPORT)
        choose_file(self.program, OPEN_TITLE, FOLDER + "\\unknown.vcf")
        preview = Preview(self.program)
        self.assertEqual(["? choose"] * 3, [r[GENDER] for r in preview.rows()])
        self.assertFalse(preview.import_enabled())
        # Tab order: the list, then the buttons left to right; disabled
        # Import is passed over.
        order = [IDC_IMPORT_MAN, IDC_IMPORT_WOMAN, IDC_IMPORT_ALL_MEN, IDC_IMPORT_ALL_WOMEN, IDCANCEL, IDC_IMPORT_LIST]
        for control_id in order:
            preview.keys("Tab")
            wait_until(lambda: preview.focus() == preview.control(control_id), 10, "the focus on %d" % control_id)
        # Everyone a woman in one press; then the middle one a man.
        preview.press("o", lambda: [r[GENDER] for r in preview.rows()] == ["woman (chosen)"] * 3, "all women")
        self.assertFalse(preview.enabled(IDC_IMPORT_ALL_MEN), "nobody unknown is left")
        preview.select(1)
        preview.press("m", lambda: preview.rows()[1][GENDER] == "man (chosen)", "the middle one a man")
        people[1].male = True
        preview.import_()
        self.assertListShows(self.people + people)
        lines = self.original.decode("cp%d" % self.codepage).split("\r\n")
        saved = "\r\n".join(lines[:-1] + [p.line(10 + i) for i, p in enumerate(people)] + [""])
        wait_until(lambda: self.installation.read(DATA) == saved.encode("cp%d" % self.codepage), 10,
                   "the data file to hold the three")
        self.installation.expect_file(DATA, saved.encode("cp%d" % self.codepage))
        self.installation.expect_file(BACKUP, self.original)

    def check_khal(self, ics):
        """khal imports the calendar without an error or a warning, when it is installed."""
        khal = shutil.which("khal")
        if not khal:
            return
        home = tempfile.mkdtemp(prefix="fennora-khal-")
        self.addCleanup(shutil.rmtree, home, True)
        os.makedirs(os.path.join(home, "calendar"))
        config = os.path.join(home, "config")
        with open(config, "w") as f:
            f.write("[calendars]\n[[birthdays]]\npath = %s/calendar\ntype = calendar\n"
                    "[locale]\ndefault_timezone = UTC\nlocal_timezone = UTC\n"
                    "[sqlite]\npath = %s/khal.db\n" % (home, home))
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
        run = subprocess.run([khal, "-c", config, "import", "--batch", "-a", "birthdays", ics],
                             capture_output=True, text=True, env=env)
        self.assertEqual(0, run.returncode, run)
        self.assertNotIn("error", run.stderr.lower())
        self.assertNotIn("warning", run.stderr.lower())
        self.assertEqual(len(os.listdir(os.path.join(home, "calendar"))), 10, "one event file a person")

    def check_calendar(self, ics, people):
        """python3-icalendar reads one all-day event a person, each on the
        birthday for ten years as dateutil expands its rule."""
        first, last = self.today.year, self.today.year + 9
        run = subprocess.run([SYSTEM_PYTHON, READ_CALENDAR, ics, str(first), str(last)], capture_output=True,
                             text=True)
        if run.returncode == 77:
            self.skipTest(run.stderr.strip())
        self.assertEqual(0, run.returncode, run.stderr)
        events = {e["summary"]: e for e in json.loads(run.stdout)}
        self.assertEqual(sorted("%s (%d)" % (p.name, p.born.year) for p in people), sorted(events))
        for person in people:
            event = events["%s (%d)" % (person.name, person.born.year)]
            self.assertEqual(person.born.isoformat(), event["start"], person.name)
            self.assertTrue(event["all_day"], person.name)
            self.assertEqual([person.born.replace(year=y).isoformat() for y in range(first, last + 1)],
                             event["dates"], person.name)


if __name__ == "__main__":
    main()
