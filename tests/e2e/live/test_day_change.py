"""A new day while the program runs, on a clock faked for wine's server and
the program alike: at midnight, when the clock is set to another day (and
back) or the machine wakes up on another day, the list is filled anew in its
order and the reminder check runs, so that the people now due get their
popups and yesterday's birthday is not announced again. A change of the
clock within the day changes nothing."""

import datetime
import time

from fennora_e2e.fixtures import Person, data_file
from fennora_e2e.testcase import main

from live_user import DAYS_LEFT, LiveTestCase, Popups

HWND_BROADCAST = 0xFFFF
WM_TIMECHANGE = 0x001E
WM_POWERBROADCAST = 0x0218
PBT_APMRESUMESUSPEND = 0x0007
PBT_APMRESUMEAUTOMATIC = 0x0012

# The last day of a year; the people's distances differ on it and the next
# day, so that the list's order has no ties.
DAY = datetime.date(2026, 12, 31)
NEXT_DAY = DAY + datetime.timedelta(days=1)
ADA = "ada@example.org"  # born on DAY: 0 days left, then 364
DAN = "dan@example.org"  # 4 days after DAY: due from the next day on, with 3 days left
PEOPLE = [
    Person("Ada Today", datetime.date(1990, 12, 31), False, ADA),
    Person("Carla Yesterday", datetime.date(2001, 12, 30), False),
    Person("Dan Fourdays", datetime.date(1960, 1, 4), True, DAN),
    Person("Eve Later", datetime.date(1958, 7, 19), False, "eve@example.org"),
]
# Days Left, descending: kept through every refill.
SORT = {"SortColumn": DAYS_LEFT, "SortAscending": 0}
# How long a change that must show nothing is watched.
QUIET_WATCH_S = 3


def at(day, hour, minute=0, second=0):
    return datetime.datetime.combine(day, datetime.time(hour, minute, second))


class NewDay(LiveTestCase):
    FAKED_CLOCK = True

    def setUp(self):
        super().setUp()
        self.installation = self.install(data=data_file(PEOPLE, self.codepage))
        self.rows = {day: self.expected_rows(self.installation, day, descending=True) for day in (DAY, NEXT_DAY)}

    def start_at(self, moment):
        """Starts the program with the clock at `moment` and waits for the
        list of that day and Ada's popup."""
        self.session.set_clock(moment)
        program = self.start_due(self.installation, **SORT)
        program.wait_visible()
        self.wait_rows(program, self.rows[DAY], "the rows of %s" % DAY)
        popups = Popups(self, program)
        popups.wait_faded(1)
        return program, popups

    def assertUnchanged(self, program, popups, rows, what):
        """Watches a while that the list and the popups stay as they are."""
        shown = popups.all()
        deadline = time.monotonic() + QUIET_WATCH_S
        while time.monotonic() < deadline:
            self.assertEqual(rows, program.rows(), what)
            self.assertEqual(shown, popups.all(), what)
            time.sleep(0.2)

    def time_change(self):
        """What Windows broadcasts after the clock or the time zone was set;
        it returns once every top-level window has handled it."""
        self.driver.call("send", HWND_BROADCAST, WM_TIMECHANGE, 0, 0)

    def test_at_midnight_the_list_is_refilled_and_who_is_now_due_announced(self):
        midnight = at(NEXT_DAY, 0)
        program, popups = self.start_at(midnight - datetime.timedelta(seconds=45))
        (ada,) = popups.all()
        self.assertLess(self.session.clock(), midnight, "the program was up before midnight")

        self.wait_rows(program, self.rows[NEXT_DAY], "the rows after midnight", timeout=60)
        self.assertGreaterEqual(self.session.clock(), midnight)
        both = popups.wait_faded(2)
        self.assertEqual(ada, both[0], "Ada's popup stays, and she gets no second one")
        self.assertEqual(DAN, self.announced(popups, both[1]))
        self.assertEqual(2, len(popups.all()))

    def test_a_clock_set_within_the_day_to_another_day_and_back(self):
        program, popups = self.start_at(at(DAY, 10))
        (ada,) = popups.all()

        # Later the same day: nothing to do.
        self.session.set_clock(at(DAY, 18))
        self.time_change()
        self.assertUnchanged(program, popups, self.rows[DAY], "after a change within the day")

        # To the next day: Dan is due, Ada's birthday is over.
        self.session.set_clock(at(NEXT_DAY, 9))
        self.time_change()
        self.wait_rows(program, self.rows[NEXT_DAY], "the rows of the next day", timeout=5)
        both = popups.wait_faded(2)
        self.assertEqual(ada, both[0])
        self.assertEqual(DAN, self.announced(popups, both[1]))

        # And back, once Ada's popup is closed: her birthday is today again.
        popups.close(ada)
        self.session.set_clock(at(DAY, 20))
        self.time_change()
        self.wait_rows(program, self.rows[DAY], "the rows of the day before", timeout=5)
        (new,) = [p for p in popups.wait_faded(2) if p != both[1]]
        self.assertEqual(ADA, self.announced(popups, new))

    def test_waking_up_on_another_day(self):
        for event in (PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND):
            with self.subTest(event=event):
                program, popups = self.start_at(at(DAY, 22))
                # Asleep past midnight: the clock jumps, and nothing is told
                # until the machine wakes up.
                self.session.set_clock(at(NEXT_DAY, 7))
                self.assertUnchanged(program, popups, self.rows[DAY], "asleep")
                self.driver.call("send", program.hwnd, WM_POWERBROADCAST, event, 0)
                self.wait_rows(program, self.rows[NEXT_DAY], "the rows after waking up", timeout=5)
                both = popups.wait_faded(2)
                self.assertEqual(DAN, self.announced(popups, both[1]))
                self.exit_programs()


if __name__ == "__main__":
    main()
