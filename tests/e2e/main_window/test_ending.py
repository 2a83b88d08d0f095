"""How the program ends, and how it does not: Escape, Enter and Exit end it
and store the settings; closing or minimising the window only hides it."""

from fennora_e2e.program import (ID_APP_EXIT, IDC_NOTIFY_DAYS, SC_CLOSE, SC_MINIMIZE, SETTING_NAMES,
                                 WM_SYSCOMMAND, Setting, dword, rect_bytes)
from fennora_e2e.testcase import FennoraTestCase, main
from fennora_e2e.waiting import wait_until

DEFAULTS = {"ShortDates": 0, "SortColumn": 2, "SortAscending": 1, "NotifyDays": 3}


def press(keys):
    return lambda program: program.keys(keys)


def press_in_lead_time_box(keys):
    def act(program):
        program.click_into(IDC_NOTIFY_DAYS)
        program.driver.call("keys", keys)
    return act


def exit_command(program):
    # What the tray menu's Exit sends.
    program.post_command(ID_APP_EXIT)


def click_close_button(program):
    program.bring_to_front()
    rect = program.close_button_rect()
    assert rect, "no close button in the caption"
    program.click_center(rect)


class Ending(FennoraTestCase):

    def assertStoresAll(self, rect):
        stored = self.settings.read()
        self.assertEqual(sorted(SETTING_NAMES), sorted(stored))
        for name, value in DEFAULTS.items():
            self.assertEqual(Setting("REG_DWORD", dword(value)), stored[name], name)
        self.assertEqual(Setting("REG_BINARY", rect_bytes(*rect)), stored["WindowPosition"])

    def test_escape_enter_and_exit_end_the_program_and_store_the_settings(self):
        installation = self.install()
        ways = [
            ("Escape", press("Escape")),
            ("Enter", press("Return")),
            ("Enter in the lead-time box", press_in_lead_time_box("Return")),
            ("Escape in the lead-time box", press_in_lead_time_box("Escape")),
            ("Exit command", exit_command),
        ]
        for name, act in ways:
            with self.subTest(name):
                self.settings.clear()
                program = self.start(installation)
                rect = program.info()["rect"]
                act(program)
                self.assertEndsNormally(program)
                self.assertStoresAll(rect)

    def test_closing_or_minimising_hides_the_window_and_the_program_runs_on(self):
        installation = self.install()
        ways = [
            ("close button", click_close_button),
            ("Alt+F4", press("alt+F4")),
            ("window menu Close", lambda p: p.post(WM_SYSCOMMAND, SC_CLOSE)),
            ("minimise command", lambda p: p.post(WM_SYSCOMMAND, SC_MINIMIZE)),
        ]
        for name, act in ways:
            with self.subTest(name):
                self.settings.clear()
                program = self.start(installation)
                rect = program.info()["rect"]
                act(program)
                wait_until(lambda: not program.info()["visible"], 10, "the window to hide")
                # Still handling messages, not closed, not minimised.
                self.assertTrue(program.responsive())
                self.assertTrue(program.running())
                info = program.info()
                self.assertTrue(info["exists"])
                self.assertFalse(info["iconic"])
                self.assertFalse(self.settings.read(), "hiding stores nothing")
                # The tray menu's Exit still ends it in order.
                exit_command(program)
                self.assertEndsNormally(program)
                self.assertStoresAll(rect)


if __name__ == "__main__":
    main()
