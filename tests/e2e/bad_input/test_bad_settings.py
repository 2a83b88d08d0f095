"""Stored settings no run of the program leaves behind: values of another
type, numbers out of range, a key that is missing or deleted while the
program runs. The window shows the defaults or the numbers cut to their
widths; the registry stays as it was until an orderly end, which stores the
program's own five values."""

import struct

from fennora_e2e.cli import cli_rows
from fennora_e2e.program import ID_APP_EXIT, ID_TRAY_RESTORE, MAKER_KEY, dword, rect_bytes
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until

from bad_input_user import BadInputTestCase, popups

# What each value would show if it were taken for a number: short dates on,
# the list by name and descending, a lead time that makes everyone due, the
# window at the top left.
MISLEADING = {"ShortDates": 1, "SortColumn": 0, "SortAscending": 0, "NotifyDays": 400}
MISLEADING_RECT = rect_bytes(100, 80, 740, 540)
CLEAR_OF_POPUPS = (40, 60, 444, 411)
DATED_PEOPLE = 8  # everyday_people with a date of birth


def reg_sz(text):
    return (text + "\0").encode("utf-16-le")


# (type, bytes of a number, bytes of the window's rectangle)
WRONG_TYPES = [
    ("REG_SZ", lambda n: reg_sz(str(n)), lambda r: reg_sz(",".join(map(str, struct.unpack("<4i", r))))),
    ("REG_QWORD", lambda n: struct.pack("<Q", n), lambda r: r[:8]),
    ("REG_BINARY", lambda n: dword(n)[:3], lambda r: r[:3]),            # 3 bytes
    ("REG_BINARY", lambda n: dword(n) + bytes(13), lambda r: r + b"\0"),  # 17 bytes
]


class BadSettings(BadInputTestCase):

    def test_values_of_another_type_give_the_defaults(self):
        installation = self.install()
        for type_name, number, rect in WRONG_TYPES:
            stored = {name: (type_name, number(value)) for name, value in MISLEADING.items()}
            stored["WindowPosition"] = (type_name, rect(MISLEADING_RECT))
            with self.subTest(type_name, size=len(stored["ShortDates"][1])):
                before = self.store(stored)
                program = self.start(installation)
                self.assertRows(cli_rows(self.session, installation.data_file, self.today, self.codepage),
                                program, "the list by Days Left, ascending, long dates")
                self.assertShows(program, short=False, lead_time="3")
                self.assertAtBottomRight(program)
                self.assertEqual([], popups(program), "nobody due within 3 days")
                self.assertEndsAndStores(program, before)

    def test_numbers_out_of_range_are_cut_to_their_widths(self):
        installation = self.install()
        # (case, stored numbers, the list's sort column, lead-time text,
        #  popups, the numbers written back)
        cases = [
            # No column 255: every comparison is a tie, the file's order stays.
            ("sort column 255", {"SortColumn": 255}, 255, "3", 0, {"SortColumn": 255}),
            ("sort column 0xFFFFFFFF keeps its low 8 bits", {"SortColumn": 0xFFFFFFFF}, 255, "3", 0,
             {"SortColumn": 255}),
            ("lead time -32768", {"NotifyDays": -32768}, 2, "-32768", 0, {"NotifyDays": -32768}),
            ("lead time 32767: everyone with a date", {"NotifyDays": 32767}, 2, "32767", DATED_PEOPLE,
             {"NotifyDays": 32767}),
            ("lead time 0xFFFFFFFF is -1", {"NotifyDays": 0xFFFFFFFF}, 2, "-1", 0, {"NotifyDays": -1}),
        ]
        for case, numbers, column, lead_time, due, written in cases:
            with self.subTest(case):
                before = self.store({name: ("REG_DWORD", dword(value)) for name, value in numbers.items()})
                program = self.start(installation)
                self.assertRows(cli_rows(self.session, installation.data_file, self.today, self.codepage,
                                         sort=column), program, case)
                self.assertShows(program, short=False, lead_time=lead_time)
                wait_until(lambda: len(popups(program)) == due, 30, "%d popup(s)" % due)
                self.assertEndsAndStores(program, before, written)

    def test_rectangles_out_of_range_do_no_harm_and_restore_brings_the_window_back(self):
        installation = self.install()
        low, high = -2 ** 31, 2 ** 31 - 1
        # (case, stored rectangle); wine keeps windows within +-32767 and
        # sizes within what the screen allows.
        cases = [
            ("wider and higher than the screen", (0, 0, high, high)),
            ("the whole int range", (low, low, high, high)),
            ("edges the wrong way round", (740, 540, 100, 80)),
            ("far off the top left", (low, low, low + 640, low + 460)),
            ("far off the bottom right", (high - 10, high - 10, high, high)),
        ]
        sizes = {}
        for case, rect in cases:
            with self.subTest(case):
                before = self.store({"WindowPosition": ("REG_BINARY", rect_bytes(*rect))})
                program = self.start(installation)
                left, top, right, bottom = program.info()["rect"]
                sizes[case] = (right - left, bottom - top)
                self.assertTrue(program.responsive())
                self.assertEqual(before, self.settings.read(), "the settings while the program runs")
                program.post_command(ID_TRAY_RESTORE)
                wait_until(lambda: program.info()["rect"][2:] == self.driver.call("work_area")[2:], 10,
                           "the window back at the bottom right")
                self.assertEndsAndStores(program, before)
        screen = self.driver.call("screen")
        print("sizes the rectangles gave: %r" % sizes)
        # A span past the int range is as wide as can be, not a negative size.
        self.assertEqual(sizes["wider and higher than the screen"], sizes["the whole int range"])
        self.assertGreaterEqual(sizes["the whole int range"][0], screen[0])

    def test_a_program_that_is_killed_stores_nothing(self):
        installation = self.install()
        stored = {name: ("REG_DWORD", dword(value)) for name, value in MISLEADING.items()}
        stored["WindowPosition"] = ("REG_BINARY", rect_bytes(*CLEAR_OF_POPUPS))
        before = self.store(stored)
        program = self.start(installation)
        program.click_header(2)  # a change that an orderly end would store
        self.assertRows(cli_rows(self.session, installation.data_file, self.today, self.codepage,
                                 sort=2, descending=True, short=True), program, "by Days Left")
        program.kill()
        wait_until(lambda: not program.running(), 15, "the program to end")
        self.assertEqual(before, self.settings.read(), "the values of the last orderly end")

    def test_a_missing_key_gives_the_defaults_and_is_made_at_the_end(self):
        program = self.start()
        self.assertShows(program, short=False, lead_time="3")
        self.assertAtBottomRight(program)
        self.assertEqual({}, self.settings.read(), "no value before the end")
        self.assertEndsAndStores(program, {})

    def test_a_key_deleted_while_the_program_runs_is_made_again_at_the_end(self):
        installation = self.install()
        # (case, how the program ends)
        cases = [
            ("Escape", None),
            ("the tray menu's Exit", ID_APP_EXIT),
        ]
        for case, command in cases:
            with self.subTest(case):
                stored = {name: ("REG_DWORD", dword(value)) for name, value in MISLEADING.items()}
                # Clear of the popups' column, which the header click must miss.
                stored["WindowPosition"] = ("REG_BINARY", rect_bytes(*CLEAR_OF_POPUPS))
                self.store(stored)
                program = self.start(installation)
                self.assertShows(program, short=True, lead_time="400")
                self.driver.call("reg_delete_tree", MAKER_KEY)
                self.assertFalse(self.settings.key_exists())
                program.click_header(2)  # by Days Left, still descending: a change to store
                self.assertRows(cli_rows(self.session, installation.data_file, self.today, self.codepage,
                                         sort=2, descending=True, short=True), program, "by Days Left")
                self.assertTrue(program.responsive())
                end = command and (lambda: program.post_command(command))
                self.assertEndsAndStores(program, {}, {"ShortDates": 1, "SortColumn": 2, "SortAscending": 0,
                                                       "NotifyDays": 400}, end=end)


if __name__ == "__main__":
    main()
