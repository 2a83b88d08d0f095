"""The list's order as the user changes it: header clicks and the date style,
compared at every step with what the console front end prints."""

from fennora_e2e.cli import cli_rows
from fennora_e2e.program import IDC_SHORT_DATES, Setting, dword
from fennora_e2e.testcase import FennoraTestCase, main

NAME, BIRTHDAY, DAYS_LEFT, AGE = range(4)
COLUMN_NAMES = ("Name", "Birthday", "Days Left", "Age")


class ListOrder(FennoraTestCase):

    def expected(self, installation, column, descending, short):
        key = (column, descending, short)
        if key not in self._cli:
            self._cli[key] = cli_rows(self.session, installation.data_file, self.today, self.codepage,
                                      sort=column, descending=descending, short=short)
        return self._cli[key]

    def test_header_clicks_and_date_style_reorder_the_list(self):
        self._cli = {}
        installation = self.install()
        program = self.start(installation)

        # (what the user does, then: sort column, descending, short dates)
        steps = [
            ("start", None, DAYS_LEFT, False, False),
            ("click Age", ("header", AGE), AGE, False, False),          # the direction carries over
            ("click Age again", ("header", AGE), AGE, True, False),     # same column flips
            ("click Name", ("header", NAME), NAME, True, False),        # keeps descending
            ("click Name again", ("header", NAME), NAME, False, False),
            ("tick Short dates", ("short",), NAME, False, True),        # keeps column and direction
            ("click Birthday", ("header", BIRTHDAY), BIRTHDAY, False, True),
            ("click Birthday again", ("header", BIRTHDAY), BIRTHDAY, True, True),
            ("untick Short dates", ("short",), BIRTHDAY, True, False),
            ("click Days Left", ("header", DAYS_LEFT), DAYS_LEFT, True, False),
        ]
        for step, action, column, descending, short in steps:
            if action and action[0] == "header":
                program.click_header(action[1])
            elif action:
                program.click_control_until(IDC_SHORT_DATES, lambda: program.checked(IDC_SHORT_DATES) == short,
                                            "the check box to follow")
            expected = self.expected(installation, column, descending, short)
            self.assertRows(expected, program, "%s: by %s, %s, %s dates" % (
                step, COLUMN_NAMES[column], "descending" if descending else "ascending",
                "short" if short else "long"))

        # Only the orderly end stores the last state.
        self.assertFalse(self.settings.read(), "nothing is stored while the program runs")
        program.keys("Escape")
        self.assertEndsNormally(program)
        stored = self.settings.read()
        self.assertEqual(Setting("REG_DWORD", dword(DAYS_LEFT)), stored.get("SortColumn"))
        self.assertEqual(Setting("REG_DWORD", dword(0)), stored.get("SortAscending"))
        self.assertEqual(Setting("REG_DWORD", dword(0)), stored.get("ShortDates"))

    def test_short_dates_are_stored_and_shown_at_the_next_start(self):
        self._cli = {}
        installation = self.install()
        program = self.start(installation)
        program.click_control_until(IDC_SHORT_DATES, lambda: program.checked(IDC_SHORT_DATES), "the box to be ticked")
        program.click_header(AGE)
        self.assertRows(self.expected(installation, AGE, False, True), program, "short dates by age")
        program.keys("Escape")
        self.assertEndsNormally(program)
        self.assertEqual(Setting("REG_DWORD", dword(1)), self.settings.read().get("ShortDates"))

        program = self.start(installation)
        self.assertTrue(program.checked(IDC_SHORT_DATES))
        self.assertRows(self.expected(installation, AGE, False, True), program, "short dates by age, restarted")


if __name__ == "__main__":
    main()
