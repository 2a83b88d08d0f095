"""Benchmark, not a test: what a long run leaves behind.

Starts the program under wine in a private display with ten people due,
then opens and closes popups (ten at a time: the lead-time box loses the
focus, the popups fade in, each is closed with its close button) and makes
trips into the tray and back (two presses on the tray icon), and prints the
program's windows, graphics objects and private memory at the start and
after every hundred popups or trips. Wine keeps no count of USER objects;
the windows stand for them. Run by scripts/bench-leaks.sh, which sets the
environment up; it checks nothing.
"""

import argparse
import datetime
import sys
import time
import unittest

from fennora_e2e.fixtures import Person, born_in, data_file
from fennora_e2e.program import ID_APP_EXIT, Installation, Program, Settings, rect_bytes
from fennora_e2e.resources import Resources
from fennora_e2e.session import Session
from fennora_e2e.tray import Tray

from popup_user import AWAY, WINDOW_PLACE, Popups

PER_ROUND = 10  # a column of ten fits the screen's height
EVERY = 100


class Checks(unittest.TestCase):
    """The assertions and screenshots the popup helpers use."""

    def __init__(self, session):
        super().__init__()
        self.session = session

    def screenshot(self, name):
        return self.session.screenshot("bench_leaks.%s" % name)


def print_row(what, done, seconds, sample):
    print("%-7s %6d %8.1f %8d %8d %9d" % (what, done, seconds, sample["windows"], sample["gdi"],
                                          sample["private_kib"]), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--popups", type=int, default=1000, help="popups opened and closed (default 1000)")
    parser.add_argument("--trips", type=int, default=1000, help="trips into the tray and back (default 1000)")
    options = parser.parse_args()

    session = Session("bench_leaks")
    try:
        today = datetime.date.today()
        people = [Person("Person %d" % day, born_in(today, day, 1950 + day), day % 2 == 0, "p%d@example.org" % day)
                  for day in range(PER_ROUND)]
        installation = Installation(session, data=data_file(people, session.driver.call("acp")))
        settings = Settings(session.driver)
        settings.clear()
        # The window out of the popups' column, which it would cover.
        settings.write("WindowPosition", "REG_BINARY", rect_bytes(*WINDOW_PLACE))
        settings.write_dword("NotifyDays", PER_ROUND - 1)
        session.driver.call("move", *AWAY)
        program = Program(session, installation)
        try:
            program.wait_visible()
            popups = Popups(Checks(session), program)
            resources = Resources(program)

            def close_column():
                for popup in reversed(popups.wait_faded(PER_ROUND)):
                    popups.close(popup)

            close_column()  # the start-up check's
            print("%-7s %6s %8s %8s %8s %9s" % ("", "done", "seconds", "windows", "gdi", "priv_KiB"))
            begun = time.monotonic()
            print_row("popups", 0, 0, resources.sample())
            for done in range(PER_ROUND, options.popups + 1, PER_ROUND):
                popups.run_check()
                close_column()
                if done % EVERY == 0:
                    print_row("popups", done, time.monotonic() - begun, resources.sample())

            tray = Tray(session)
            begun = time.monotonic()
            print_row("trips", 0, 0, resources.sample())
            for done in range(1, options.trips + 1):
                tray.trip(program)
                if done % EVERY == 0:
                    print_row("trips", done, time.monotonic() - begun, resources.sample())
            print("windows: the program's windows and their children; gdi: its graphics objects (the driver "
                  "reads the process's handle table); priv_KiB: its private memory; seconds since the first row "
                  "of the part")
            program.post_command(ID_APP_EXIT)
            program.wait_exit(60)
        finally:
            program.kill()
    finally:
        session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
