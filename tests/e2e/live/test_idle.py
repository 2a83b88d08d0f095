"""Idle: once nothing is left to animate, the program waits with exactly one
timer pending, the one aimed just past the next local midnight, and no thread
spins: the data file's watcher sleeps in an endless wait. Seen from wine's
server, which logs every request of the session's programs (the timers
they set and kill, the waits they enter), and from the threads' CPU times."""

import datetime
import os
import re
import time

from fennora_e2e.fixtures import data_file
from fennora_e2e.processes import wine_processes
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until

from live_user import Popups
from popup_user import PopupTestCase, due_people

WM_TIMER = 0x0113
WM_SYSTIMER = 0x0118  # wine's own: the caret's blink, polling for a mouse leave
DAY_TIMER = 1
PAST_MIDNIGHT_MS = 500
WATCH_S = 3  # how long the idle program is watched
TICK_S = 1 / os.sysconf("SC_CLK_TCK")

REQUEST = re.compile(r"^([0-9a-f]+): (\w+)\( (.*) \)$")
FIELD = re.compile(r"(\w+)=([0-9a-f]+|infinite)")


def requests(path):
    """(thread, request, {field: value}) of every request in the server's log."""
    with open(path, errors="replace") as f:
        for line in f:
            match = REQUEST.match(line.rstrip("\n"))
            if match:
                yield match.group(1), match.group(2), dict(FIELD.findall(match.group(3)))


def pending_timers(log, windows, message=None):
    """{(window, message, id): rate in ms} of the timers set and not killed
    on these windows, by the log; only those for message when given."""
    timers = {}
    for _, request, fields in requests(log):
        if request not in ("set_win_timer", "kill_win_timer") or int(fields["win"], 16) not in windows:
            continue
        key = (int(fields["win"], 16), int(fields["msg"], 16), int(fields["id"], 16))
        if message is not None and key[1] != message:
            continue
        if request == "set_win_timer":
            timers[key] = int(fields["rate"], 16)
        else:
            timers.pop(key, None)
    return timers


def cpu_ticks(pid):
    """{thread: (state, user and system time in ticks)} of a Linux process."""
    out = {}
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/stat" % (pid, task)) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        out[int(task)] = (fields[0], int(fields[11]) + int(fields[12]))
    return out


def ms_to_midnight():
    tomorrow = datetime.date.today() + datetime.timedelta(days=1)
    return (datetime.datetime.combine(tomorrow, datetime.time()).timestamp() - time.time()) * 1000


class Idle(PopupTestCase):
    SERVER_LOG = True

    def test_one_timer_pending_and_no_thread_spinning(self):
        installation = self.install(data=data_file(due_people(self.today), self.codepage))
        program = self.start_due(installation)
        program.wait_visible()
        Popups(self, program).wait_faded(3)
        windows = {w["hwnd"] for w in program.windows()}
        log = self.session.server_log

        # The fades over, their timers go; the day's timer stays. Timers the
        # program sets are WM_TIMER ones; wine's system timers (a focused
        # box's caret, a mouse leave it polls for) are not the program's.
        seen = {}

        def one_pending():
            seen["all"] = pending_timers(log, windows)
            timers = pending_timers(log, windows, WM_TIMER)
            return len(timers) == 1 and timers

        try:
            timers = wait_until(one_pending, 10, "one timer pending")
        except Exception:
            print("pending timers (window, message, id): rate:", seen.get("all"))
            raise
        ((key, rate),) = timers.items()
        self.assertEqual((program.hwnd, WM_TIMER, DAY_TIMER), key, "the main window's day timer")
        # Set at most a minute ago, for just past midnight.
        left = ms_to_midnight()
        self.assertLessEqual(left + PAST_MIDNIGHT_MS, rate)
        self.assertLessEqual(rate, left + PAST_MIDNIGHT_MS + 60000)

        # The watcher: the thread that asked for the folder's changes, now in
        # an endless wait for them or for the end.
        threads = {}
        watcher = None
        for thread, request, fields in requests(log):
            if request == "init_thread":
                threads[thread] = int(fields["unix_tid"])
            elif request == "read_directory_changes":
                watcher = thread
        self.assertIsNotNone(watcher, "no request for the folder's changes")
        (last,) = [(r, f) for t, r, f in requests(log) if t == watcher][-1:]
        self.assertEqual(("select", "infinite"), (last[0], last[1].get("timeout")), "the watcher's last request")

        (pid,) = wine_processes(self.session, "Fennora.exe")
        self.assertIn(threads[watcher], cpu_ticks(pid), "the watcher is a thread of the program")
        size = os.path.getsize(log)
        before = cpu_ticks(pid)
        time.sleep(WATCH_S)  # nothing may happen meanwhile: no driver calls either
        after = cpu_ticks(pid)
        with open(log, errors="replace") as f:
            f.seek(size)
            later = [line for line in f if line.startswith(watcher + ":")]
        used = {tid: after[tid][1] - before[tid][1] for tid in before if tid in after}
        print("threads: %d; CPU over %d s in ms: %s" % (len(after), WATCH_S,
                                                        {t: round(u * TICK_S * 1000) for t, u in used.items()}))
        self.assertEqual([], later, "requests of the watcher while idle")
        self.assertEqual("S", after[threads[watcher]][0], "the watcher sleeps")
        self.assertEqual(0, used[threads[watcher]], "CPU time of the watcher")
        # A spinning thread would take all of its core; allow the tick that
        # lands on any thread now and then.
        self.assertLessEqual(sum(used.values()), 2, "CPU ticks of the program's threads while idle")
        self.assertEqual(timers, pending_timers(log, windows), "still the one timer")
        self.assertStillToday()


if __name__ == "__main__":
    main()
