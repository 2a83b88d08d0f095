"""The base of every scenario: one display and prefix per test class, a clean
registry and a fresh program folder per test, and every program ended."""

import datetime
import os
import sys
import unittest

from .fixtures import data_file, everyday_people
from .program import ID_APP_EXIT, Installation, Program, Settings
from .session import Session
from .waiting import WaitTimeout, wait_until

SKIPPED = 77  # CTest's SKIP_RETURN_CODE for the scenario modules


class FennoraTestCase(unittest.TestCase):
    session = None
    # True: the session's clock is faked and set with self.session.set_clock.
    FAKED_CLOCK = False
    # True: wine's server logs every request to self.session.server_log.
    SERVER_LOG = False

    @classmethod
    def setUpClass(cls):
        cls.session = Session(cls.__name__, faked_clock=cls.FAKED_CLOCK, server_log=cls.SERVER_LOG)
        cls.driver = cls.session.driver
        cls.settings = Settings(cls.driver)
        cls.codepage = cls.driver.call("acp")

    @classmethod
    def tearDownClass(cls):
        if cls.session is not None:
            cls.session.close()

    def setUp(self):
        self.settings.clear()
        self._programs = []
        self._installations = []
        self.today = datetime.date.today()

    def tearDown(self):
        for program in self._programs:
            program.kill()
        for installation in self._installations:
            # The program writes nothing but its registry values.
            self.assertEqual([], installation.changes(), "files the program changed in its folder")

    # --- helpers for scenarios ------------------------------------------------

    def install(self, people=None, data=None, missing_data=False, **kwargs):
        """A fresh program folder; by default with everyday_people(today)."""
        if not missing_data and data is None:
            data = data_file(everyday_people(self.today) if people is None else people, self.codepage)
        installation = Installation(self.session, data=None if missing_data else data, **kwargs)
        self._installations.append(installation)
        return installation

    def start(self, installation=None, args="", visible=True):
        """Starts the program; with visible, waits until its window is up and idle."""
        program = Program(self.session, installation or self.install(), args)
        self._programs.append(program)
        if visible:
            program.wait_visible()
        return program

    def exit_programs(self):
        """Ends every program still running as the tray menu's Exit does, so
        that wine's notification area is empty for the next test; a program
        that does not end is killed, and the wait's failure raised."""
        for program in self._programs:
            if program.running():
                program.post_command(ID_APP_EXIT)
                try:
                    program.wait_exit()
                except WaitTimeout:
                    program.kill()
                    raise

    def assertStillToday(self):
        """Rows computed before midnight cannot be compared after it."""
        if datetime.date.today() != self.today:
            self.skipTest("the date changed while the test ran")

    def assertRows(self, expected, program, what, timeout=10):
        """Waits until the list shows the expected rows, in order. A failure
        after the date has changed skips the test instead."""
        try:
            wait_until(lambda: program.rows() == expected, timeout, what)
        except WaitTimeout:
            self.assertStillToday()
            self.assertEqual(expected, program.rows(), what)

    def assertEndsNormally(self, program, timeout=15):
        code = program.wait_exit(timeout)
        # Codes from 0xC0000000 on are crashes (access violation and the like).
        self.assertLess(code, 0xC0000000, "exit code 0x%08x" % code)

    def screenshot(self, name):
        return self.session.screenshot("%s.%s" % (type(self).__name__, name))


def main():
    """Runs the calling module's tests; skips them when the program is not built."""
    missing = [name for name in ("FENNORA_EXE", "FENNORA_DRIVER") if not os.environ.get(name)]
    if missing:
        print("skipped: %s not set (program not built in this tree)" % ", ".join(missing))
        sys.exit(SKIPPED)
    unittest.main(module="__main__", verbosity=2)
