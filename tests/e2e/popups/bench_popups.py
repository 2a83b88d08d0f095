"""Benchmark, not a test: how long the reminders take to come up.

For each number of people due, starts the program a few times under wine
in a private display and prints, in milliseconds since the process was
created: when the first popup showed, when the last one reached opacity 200
(also in seconds, and as a ratio to one popup in the same run), from the
first shown to the last at 200 (and its ratio), and how long one popup's
fade took; then the program's windows, graphics objects and private memory
with all popups open. Run by scripts/bench-popups.sh, which sets the
environment up; it checks nothing.
"""

import argparse
import datetime
import statistics
import sys

from fennora_e2e.fixtures import Person, born_in, data_file
from fennora_e2e.processes import private_memory_kib, wine_processes
from fennora_e2e.program import ID_APP_EXIT, Installation, Program, Settings
from fennora_e2e.session import Session

from popup_user import AWAY, OPACITY

WATCH_TIMEOUT_MS = 120000


def people_due(today, count):
    """`count` people with birthdays on the next `count` days (today first)."""
    return [Person("Person %d" % day, born_in(today, day, 1940 + day % 60), day % 2 == 0,
                   "person%d@example.org" % day) for day in range(count)]


def one_run(session, installation, count, interval):
    settings = Settings(session.driver)
    settings.clear()
    # Everyone in the data file is due.
    settings.write_dword("NotifyDays", max(count - 1, 0))
    session.driver.call("move", *AWAY)
    program = Program(session, installation)
    try:
        figures = {}
        if count:
            watched = session.driver.call("watch_fade", program.pid, count, OPACITY, WATCH_TIMEOUT_MS, interval,
                                          timeout=WATCH_TIMEOUT_MS / 1000 + 30)
            if watched["done_ms"] is None:
                raise RuntimeError("only %d of %d popups faded in" % (
                    sum(p["reached_ms"] is not None for p in watched["popups"]), count))
            popups = watched["popups"]
            figures["first_visible_ms"] = min(p["visible_ms"] for p in popups)
            figures["last_faded_ms"] = watched["done_ms"]
            figures["fade_ms"] = statistics.median(p["reached_ms"] - p["visible_ms"] for p in popups)
            figures["samples"] = watched["samples"]
        program.wait_visible()
        (linux_pid,) = wine_processes(session, "Fennora.exe")
        figures["windows"] = len(program.windows())
        figures["gdi"] = session.driver.call("gdi_objects", program.pid)["total"]
        figures["private_kib"] = private_memory_kib(linux_pid)
        program.post_command(ID_APP_EXIT)
        program.wait_exit(60)
        return figures
    finally:
        program.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("counts", nargs="*", type=int, default=[1, 10, 50, 150],
                        help="people due (default 1 10 50 150; 1 is always measured, as the base of the ratios)")
    parser.add_argument("--runs", type=int, default=3, help="runs per count (default 3)")
    parser.add_argument("--interval", type=int, default=10,
                        help="milliseconds between two looks at the popups (default 10)")
    options = parser.parse_args()
    counts = [0] + sorted(set([1] + options.counts))

    session = Session("bench")
    try:
        today = datetime.date.today()
        codepage = session.driver.call("acp")
        installations = {count: Installation(session, data=data_file(people_due(today, count), codepage))
                         for count in counts}
        # The first start of a program in a fresh prefix is slower: not counted.
        one_run(session, installations[1], 1, options.interval)
        # Rounds of every count in turn, so that the load of the machine
        # weighs on all counts alike.
        runs = {count: [] for count in counts}
        for _ in range(options.runs):
            for count in counts:
                runs[count].append(one_run(session, installations[count], count, options.interval))

        def median(count, key):
            values = [r[key] for r in runs[count] if key in r]
            return statistics.median(values) if values else None

        def span(run):
            return run["last_faded_ms"] - run["first_visible_ms"]

        def ratio(count, figure):
            """The median over the rounds of count's figure over one popup's
            in the same round."""
            if not count:
                return "-"
            return "%.2f" % statistics.median(figure(mine) / figure(one) for mine, one in zip(runs[count], runs[1]))

        print("%7s %5s %9s %9s %8s %8s %9s %8s %8s %8s %8s %9s" % (
            "popups", "runs", "first_ms", "last_ms", "last_s", "ratio", "span_ms", "ratio_sp", "fade_ms",
            "windows", "gdi", "priv_KiB"))
        for count in counts:
            def shown(key):
                value = median(count, key)
                return "%d" % value if value is not None else "-"
            last = median(count, "last_faded_ms")
            spans = "%d" % statistics.median(span(r) for r in runs[count]) if count else "-"
            print("%7d %5d %9s %9s %8s %8s %9s %8s %8s %8s %8s %9s" % (
                count, len(runs[count]), shown("first_visible_ms"), shown("last_faded_ms"),
                "%.2f" % (last / 1000) if last is not None else "-", ratio(count, lambda r: r["last_faded_ms"]),
                spans, ratio(count, span), shown("fade_ms"), shown("windows"), shown("gdi"),
                shown("private_kib")), flush=True)
        print("medians over the runs; times in ms since the process was created. last: the last popup at full "
              "opacity; ratio: last / last of one popup in the same round. span: from the first popup shown to "
              "the last at full opacity; ratio_sp: span / span of one popup in the same round. fade_ms: one "
              "popup's own fade from shown to full opacity (set to 31 steps of 16 ms, 496 ms)")
    finally:
        session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
