"""Stored settings read at the start, odd ones included, and the lead time
typed by the user."""

from fennora_e2e.cli import cli_rows
from fennora_e2e.layout import CONTROL_NAMES, client_rects, client_size, resized_rects
from fennora_e2e.looks import check_texts_as_with_room, check_texts_with_room, painted_shot
from fennora_e2e.program import (ID_APP_EXIT, ID_TRAY_RESTORE, IDC_NOTIFY_DAYS, IDC_SHORT_DATES, SC_CLOSE,
                                 WM_SYSCOMMAND, Setting, dword, rect_bytes)
from fennora_e2e.testcase import FennoraTestCase, main
from fennora_e2e.waiting import wait_until


class StoredSettings(FennoraTestCase):

    def test_saved_rectangle_is_restored_and_the_controls_follow_its_size(self):
        installation = self.install()
        # The texts as drawn with room to spare, at the template's places.
        program = self.start(installation)
        with_room = check_texts_with_room(self, program, painted_shot(self, program, "template_places"))
        program.keys("Escape")
        self.assertEndsNormally(program)

        saved = (100, 80, 100 + 640, 80 + 460)  # another size than the template's
        self.settings.write("WindowPosition", "REG_BINARY", rect_bytes(*saved))
        program = self.start(installation)
        self.assertEqual(list(saved), program.info()["rect"])

        cx, cy = client_size(program)
        expected = resized_rects(cx, cy)
        actual = client_rects(program)
        for control, rect in expected.items():
            self.assertEqual(rect, actual[control], CONTROL_NAMES[control])
        check_texts_as_with_room(self, program, painted_shot(self, program, "restored_rectangle"), with_room)

        program.keys("Escape")
        self.assertEndsNormally(program)
        self.assertEqual(Setting("REG_BINARY", rect_bytes(*saved)), self.settings.read()["WindowPosition"])

    def test_a_rectangle_of_the_wrong_length_is_ignored(self):
        installation = self.install()
        program = self.start(installation)
        placed = program.info()["rect"]
        program.keys("Escape")
        self.assertEndsNormally(program)

        good = rect_bytes(100, 80, 740, 540)
        for name, stored in [("15 bytes", good[:15]), ("17 bytes", good + b"\x00")]:
            with self.subTest(name):
                self.settings.clear()
                self.settings.write("WindowPosition", "REG_BINARY", stored)
                program = self.start(installation)
                self.assertEqual(placed, program.info()["rect"], "the bottom-right placement")
                program.keys("Escape")
                self.assertEndsNormally(program)
                self.assertEqual(Setting("REG_BINARY", rect_bytes(*placed)),
                                 self.settings.read()["WindowPosition"])

    def test_off_screen_rectangle_is_applied_and_restore_brings_the_window_back(self):
        installation = self.install()
        program = self.start(installation)
        placed = program.info()["rect"]
        program.keys("Escape")
        self.assertEndsNormally(program)

        off_screen = (1500, 900, 1500 + 500, 900 + 380)  # beyond the 1280 x 800 screen
        for hidden in (False, True):
            with self.subTest(hidden=hidden):
                self.settings.clear()
                self.settings.write("WindowPosition", "REG_BINARY", rect_bytes(*off_screen))
                program = self.start(installation)
                self.assertEqual(list(off_screen), program.info()["rect"], "applied as stored")
                if hidden:
                    program.post(WM_SYSCOMMAND, SC_CLOSE)
                    wait_until(lambda: not program.info()["visible"], 10, "the window to hide")
                program.post_command(ID_TRAY_RESTORE)
                wait_until(lambda: program.info()["rect"] == placed, 10, "the original size and place")
                self.assertEqual(not hidden, program.info()["visible"], "visibility unchanged")
                program.post_command(ID_APP_EXIT)
                self.assertEndsNormally(program)
                self.assertEqual(Setting("REG_BINARY", rect_bytes(*placed)),
                                 self.settings.read()["WindowPosition"])

    def test_stored_numbers_are_read_at_their_widths_and_written_back(self):
        installation = self.install()
        # (case, stored numbers, then what the window shows: sort column,
        #  descending, short dates, lead-time text; then what is written back)
        cases = [
            ("sort column 258 reads as 2", {"SortColumn": 258},
             2, False, False, "3", {"SortColumn": 2}),
            ("sort column 259 reads as Age", {"SortColumn": 259, "SortAscending": 0},
             3, True, False, "3", {"SortColumn": 3, "SortAscending": 0}),
            ("any nonzero short-dates value is on and kept", {"ShortDates": 5},
             2, False, True, "3", {"ShortDates": 5}),
            ("any nonzero direction is ascending and kept", {"SortAscending": 7, "SortColumn": 0},
             0, False, False, "3", {"SortAscending": 7, "SortColumn": 0}),
            ("lead time keeps its low 16 bits, signed", {"NotifyDays": 0x0001FFFF},
             2, False, False, "-1", {"NotifyDays": -1}),
            ("lead time 0x10005 reads as 5", {"NotifyDays": 0x10005},
             2, False, False, "5", {"NotifyDays": 5}),
        ]
        for case, stored, column, descending, short, lead_time, written in cases:
            with self.subTest(case):
                self.settings.clear()
                for name, value in stored.items():
                    self.settings.write_dword(name, value)
                program = self.start(installation)
                expected = cli_rows(self.session, installation.data_file, self.today, self.codepage,
                                    sort=column, descending=descending, short=short)
                self.assertRows(expected, program, case)
                self.assertEqual(short, program.checked(IDC_SHORT_DATES))
                self.assertEqual(lead_time, program.text(IDC_NOTIFY_DAYS))
                program.keys("Escape")
                self.assertEndsNormally(program)
                values = self.settings.read()
                for name, value in written.items():
                    self.assertEqual(Setting("REG_DWORD", dword(value)), values.get(name), name)

    def test_typed_lead_time_of_40000_is_stored_as_its_16_bit_wrap(self):
        installation = self.install()
        program = self.start(installation)
        program.click_into(IDC_NOTIFY_DAYS)
        self.driver.call("keys", "End BackSpace BackSpace BackSpace text:40000")
        wait_until(lambda: program.text(IDC_NOTIFY_DAYS) == "40000", 10, "the typed number")
        program.keys("Escape")
        self.assertEndsNormally(program)
        self.assertEqual(Setting("REG_DWORD", dword(40000 - 65536)), self.settings.read()["NotifyDays"])

        # Read back as the same negative number, and written back unchanged.
        program = self.start(installation)
        self.assertEqual("-25536", program.text(IDC_NOTIFY_DAYS))
        program.keys("Escape")
        self.assertEndsNormally(program)
        self.assertEqual(Setting("REG_DWORD", dword(-25536)), self.settings.read()["NotifyDays"])


if __name__ == "__main__":
    main()
