"""Benchmark, not a test: how the start and the list's clicks grow with the
data file.

For 100, 1,000 and 10,000 people (nobody due, and 50 of them due), starts
the program a few times under wine in a private display and prints the
seconds from the process's start until its window shows on the X screen, as
figures and as ratios to the 100-person start of the same run, and until the
program then answers a message; then the seconds a click on the Name header
and a click on "Short dates" take until the program answers again. Run by
scripts/bench-startup.sh, which sets the environment up; it checks nothing.
"""

import argparse
import datetime
import random
import statistics
import subprocess
import sys
import time

from fennora_e2e.driver import DriverError
from fennora_e2e.fixtures import Person, born_in, data_file
from fennora_e2e.program import (CAPTION, ID_APP_EXIT, IDC_LIST, IDC_SHORT_DATES, WM_COMMAND, WM_NULL, Installation,
                                 Program, Settings)
from fennora_e2e.session import Session

WM_LBUTTONDOWN = 0x0201
WM_LBUTTONUP = 0x0202
MK_LBUTTON = 0x0001
BM_CLICK = 0x00F5
LVM_GETHEADER = 0x101F
NAME_COLUMN = 0
AWAY = (700, 200)  # a screen point no window of the program covers
DUE = 50


def people(today, count, due):
    """`count` people in an order that sorts differently by every column;
    `due` of them have their birthday within the default lead time of 3
    days, the others later; every 97th has no date."""
    shuffle = random.Random(count * 1000 + due)
    out = []
    for i in range(count):
        name = "%s %s %05d" % (shuffle.choice(("Ada", "bob", "Cleo", "Dan", "\u00c9mile", "Eve", "frank")),
                               shuffle.choice(("Example", "Miller", "Smith", "Zo\u00eb", "young")), i)
        born = None if i % 97 == 96 else born_in(today, 4 + shuffle.randrange(360), 1930 + shuffle.randrange(80))
        out.append(Person(name, born, i % 2 == 0, "p%d@example.org" % i if i % 3 == 0 else ""))
    for i in shuffle.sample(range(count), due):
        out[i].born = born_in(today, i % 4, 1930 + i % 80)
    return out


class Run:
    """One start of the program and what a user does then, timed from outside."""

    def __init__(self, session, installation, timeout):
        self.session = session
        self.driver = session.driver
        self.timeout = timeout
        Settings(self.driver).clear()
        self.driver.call("move", *AWAY)
        start = time.monotonic()
        self.program = Program(session, installation)
        try:
            # Asked of the X server: the driver's questions about a window
            # wait while the program is busy (they send it messages).
            self.poll(self.mapped, start)
            self.shown = time.monotonic() - start
            self.hwnd = self.poll(lambda: self.driver.call("find", self.program.pid, CAPTION), start)
            self.answered(start)
            self.ready = time.monotonic() - start
        except BaseException:
            self.program.kill()
            raise

    def mapped(self):
        """Whether the main window is on the screen."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % CAPTION],
                               env=self.session.env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
        return found.returncode == 0 and found.stdout.strip()

    def poll(self, predicate, start):
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() - start > self.timeout:
                raise TimeoutError
            time.sleep(0.005)

    def answered(self, start):
        """Waits until the window's thread answers a message again. A send
        gives up after 10 s, or at once while wine holds the thread hung."""
        while True:
            try:
                self.driver.call("send", self.hwnd, WM_NULL, 0, 0, timeout=30)
                return
            except DriverError:
                if time.monotonic() - start > self.timeout:
                    raise TimeoutError from None
                time.sleep(0.02)

    def timed(self, action):
        start = time.monotonic()
        try:
            action()
        except DriverError:
            pass  # a send that timed out: its message is still handled
        self.answered(start)
        return time.monotonic() - start

    def click_name_header(self):
        list_hwnd = self.driver.call("child", self.hwnd, IDC_LIST)
        header = self.driver.call("send", list_hwnd, LVM_GETHEADER)
        left, top, right, bottom = self.driver.call("list_columns", list_hwnd)[NAME_COLUMN]["rect"]
        origin = self.driver.call("info", header)["rect"]
        at = ((top + bottom) // 2 - origin[1]) << 16 | ((left + right) // 2 - origin[0])

        def click():
            self.driver.call("send", header, WM_LBUTTONDOWN, MK_LBUTTON, at)
            self.driver.call("send", header, WM_LBUTTONUP, 0, at)
        return self.timed(click)

    def click_short_dates(self):
        box = self.driver.call("child", self.hwnd, IDC_SHORT_DATES)
        return self.timed(lambda: self.driver.call("send", box, BM_CLICK))

    def end(self, busy):
        """Exit as the tray menu does; a program still busy with a click that
        took too long is killed."""
        try:
            if not busy:
                self.driver.call("post", self.hwnd, WM_COMMAND, ID_APP_EXIT, 0)
                self.program.wait_exit(self.timeout)
        finally:
            self.program.kill()


def one_run(session, installation, timeout, clicks):
    figures = {}
    try:
        run = Run(session, installation, timeout)
    except TimeoutError:
        return {"shown": None}
    try:
        figures["shown"], figures["ready"] = run.shown, run.ready
        busy = False
        if clicks:
            for key, click in (("header", run.click_name_header), ("short", run.click_short_dates)):
                try:
                    figures[key] = click()
                except TimeoutError:
                    figures[key] = None
                    busy = True
                    break
        run.end(busy)
    finally:
        run.program.kill()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sizes", nargs="*", type=int, default=[100, 1000, 10000],
                        help="people in the data file (default 100 1000 10000; the first is the base of the ratios)")
    parser.add_argument("--runs", type=int, default=3, help="runs per list (default 3)")
    parser.add_argument("--timeout", type=float, default=180,
                        help="seconds a start or a click may take before the run is given up (default 180)")
    options = parser.parse_args()

    session = Session("bench")
    try:
        today = datetime.date.today()
        codepage = session.driver.call("acp")
        lists = [(size, due) for size in options.sizes for due in (0, DUE)]
        installations = {key: Installation(session, folder="C:\\bench%d_%d" % key,
                                           data=data_file(people(today, *key), codepage)) for key in lists}
        # The first start of a program in a fresh prefix is slower: not counted.
        one_run(session, installations[lists[0]], options.timeout, clicks=False)
        results = {key: [] for key in lists}
        # Round by round, so that a busier spell of the machine falls on every list alike.
        for _ in range(options.runs):
            for key in lists:
                results[key].append(one_run(session, installations[key], options.timeout, clicks=True))

        def median(key, name):
            values = [r.get(name) for r in results[key]]
            if any(v is None for v in values):
                return None
            return statistics.median(values)

        def seconds(value):
            return "%8.3f" % value if value is not None else "%8s" % (">%d" % options.timeout)

        def ratio(key):
            """The median of the rounds' own ratios: each round's start against
            the first list's start in the same round, so that a busier spell
            of the machine weighs on both."""
            pairs = [(r.get("shown"), b.get("shown")) for r, b in zip(results[key], results[lists[0]])]
            if any(value is None or not base for value, base in pairs):
                return "%7s" % "-"
            return "%7.2f" % statistics.median(value / base for value, base in pairs)

        print("%7s %4s %5s %8s %7s %8s %8s %8s" % ("people", "due", "runs", "shown_s", "ratio", "ready_s",
                                                   "header_s", "short_s"))
        for key in lists:
            shown = median(key, "shown")
            print("%7d %4d %5d %s %s %s %s %s" % (key[0], key[1], len(results[key]), seconds(shown),
                                                   ratio(key), seconds(median(key, "ready")),
                                                   seconds(median(key, "header")), seconds(median(key, "short"))),
                  flush=True)
        print("medians over the runs; shown: from the process's start until its window is on the screen, ratio: "
              "to the first line's start in the same round (median of the rounds); ready: until it then answers a message (after the reminder check); header: a "
              "click on the Name header, short: a click on \"Short dates\", each until the program answers again")
    finally:
        session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
