"""The first start with no stored settings: what the window shows, where it
sits, and what the first orderly end stores."""

from fennora_e2e.cli import cli_rows
from fennora_e2e.fixtures import everyday_people, row_texts
from fennora_e2e.layout import (CONTROL_NAMES, client_rects, client_size, dialog_base_units,
                                template_rects)
from fennora_e2e.looks import check_texts_with_room, painted_shot
from fennora_e2e.program import (CAPTION, IDC_DAYS_LABEL, IDC_LINK, IDC_NOTIFY_DAYS, IDC_REMIND_LABEL,
                                 IDC_SHORT_DATES, SETTING_NAMES, WS_EX_TOPMOST, Setting, dword, rect_bytes)
from fennora_e2e.testcase import FennoraTestCase, main


class FirstRun(FennoraTestCase):

    def test_window_shows_defaults_at_bottom_right_and_first_end_stores_them(self):
        self.assertFalse(self.settings.key_exists())
        installation = self.install()
        program = self.start(installation)
        info = program.info()
        self.assertEqual(CAPTION, info["text"])
        self.assertTrue(info["visible"])
        self.assertTrue(info["exstyle"] & WS_EX_TOPMOST, "the window is topmost")

        # Bottom-right corner of the work area, at the template's size.
        work = self.driver.call("work_area")
        left, top, right, bottom = info["rect"]
        self.assertEqual((work[2] - work[0], work[3] - work[1]), (right, bottom))
        self.assertIsNotNone(dialog_base_units(client_size(program)),
                             "client size %s is not the template's" % (client_size(program),))

        columns = program.columns()
        self.assertEqual(["Name", "Birthday", "Days Left", "Age"], [c["text"] for c in columns])
        self.assertEqual([145, 105, 70, 60], [c["width"] for c in columns])

        # Long dates, sorted by Days Left ascending: the texts against the
        # calendar, the order against the console front end.
        people = everyday_people(self.today)
        cli = cli_rows(self.session, installation.data_file, self.today, self.codepage)
        self.assertRows(cli, program, "the console front end's rows")
        rows = program.rows()
        self.assertEqual(sorted(row_texts(p, self.today, short=False) for p in people), sorted(rows))
        self.assertEqual(cli_rows(self.session, installation.data_file, self.today, self.codepage, sort=2), rows)
        self.assertStillToday()
        male = {p.name: p.male for p in people}
        self.assertEqual([0 if male[r[0]] else 1 for r in rows], program.row_images(), "man 0, woman 1")

        self.assertFalse(program.checked(IDC_SHORT_DATES))
        self.assertEqual("Short dates", program.text(IDC_SHORT_DATES))
        self.assertEqual("3", program.text(IDC_NOTIFY_DAYS))
        self.assertEqual("Remind me in ", program.text(IDC_REMIND_LABEL))
        self.assertEqual("day(s)", program.text(IDC_DAYS_LABEL))
        self.assertNotIn(program.text(IDC_LINK), ("", "---"), "the link label has its notice")

        rect = info["rect"]
        program.keys("Escape")
        self.assertEndsNormally(program)
        stored = self.settings.read()
        self.assertEqual(sorted(SETTING_NAMES), sorted(stored))
        self.assertEqual({
            "ShortDates": Setting("REG_DWORD", dword(0)),
            "SortColumn": Setting("REG_DWORD", dword(2)),
            "SortAscending": Setting("REG_DWORD", dword(1)),
            "NotifyDays": Setting("REG_DWORD", dword(3)),
            "WindowPosition": Setting("REG_BINARY", rect_bytes(*rect)),
        }, stored)

    def test_controls_keep_the_template_places_and_read_in_full(self):
        program = self.start()
        base_units = dialog_base_units(client_size(program))
        self.assertIsNotNone(base_units)
        expected = template_rects(base_units)
        actual = client_rects(program)
        for control, rect in expected.items():
            self.assertEqual(rect, actual[control], CONTROL_NAMES[control])
        check_texts_with_room(self, program, painted_shot(self, program, "first_run"))


if __name__ == "__main__":
    main()
