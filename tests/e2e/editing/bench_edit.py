"""Benchmark, not a test: how long an edit takes to show, as the list grows.

For 100 and 10,000 people (sizes may be given), starts the program under
wine in a private display, sorted by name, and renames one person in the
person dialog over and over, from the top of the list to its bottom and
back. Prints the seconds from the OK key until the list shows the new name
on the selected row, as medians and as the ratio of each size to the first.
Run by scripts/bench-edit.sh, which sets the environment up; it checks
nothing.
"""

import argparse
import datetime
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "main_window"))

from bench_startup import people  # noqa: E402
from fennora_e2e.editing import EDIT_CAPTION, IDC_PERSON_NAME, Editing  # noqa: E402
from fennora_e2e.fixtures import Person, data_file  # noqa: E402
from fennora_e2e.program import ID_APP_EXIT, IDC_LIST, WM_COMMAND, Installation, Program, Settings  # noqa: E402
from fennora_e2e.session import Session  # noqa: E402
from fennora_e2e.waiting import wait_until  # noqa: E402

# The person renamed: first in name order, then last, then first again.
NAMES = ("Aaron Bench", "Zzed Bench")


def edit_once(program, editing, new_name, timeout):
    """Opens the selected row's dialog, types the name and times the OK key."""
    driver = program.driver
    list_hwnd = program.control(IDC_LIST)
    row = driver.call("list_selected", list_hwnd)["row"]
    left, top, right, bottom = driver.call("list_row_rect", list_hwnd, row)
    program.bring_to_front()
    program.click(left + 20, (top + bottom) // 2, "left", 2)
    dialog = editing.person_dialog(EDIT_CAPTION, timeout)
    dialog.type_into("n", IDC_PERSON_NAME, new_name)
    start = time.monotonic()
    dialog.ok()
    while True:
        selected = driver.call("list_selected", list_hwnd)
        if selected and selected["item"]["texts"][0] == new_name:
            return time.monotonic() - start
        if time.monotonic() - start > timeout:
            raise TimeoutError
        time.sleep(0.002)


def bench(session, size, runs, timeout, today, codepage):
    crowd = people(today, size - 1, 0)
    data = data_file([Person(NAMES[0], datetime.date(1980, 6, 15), True)] + crowd, codepage)
    installation = Installation(session, folder="C:\\bench_edit%d" % size, data=data)
    settings = Settings(session.driver)
    settings.clear()
    settings.write_dword("SortColumn", 0)
    settings.write_dword("SortAscending", 1)
    program = Program(session, installation)
    try:
        program.wait_visible(timeout)
        editing = Editing(program)
        list_hwnd = program.control(IDC_LIST)
        # The renamed person's row, first in name order, selected with a click.
        left, top, right, bottom = session.driver.call("list_row_rect", list_hwnd, 0)
        program.bring_to_front()
        program.click(left + 20, (top + bottom) // 2)
        wait_until(lambda: session.driver.call("list_selected", list_hwnd), 10, "the first row selected")
        # The first edit warms the program's and wine's caches: not counted.
        edit_once(program, editing, NAMES[1], timeout)
        figures = []
        for i in range(runs):
            figures.append(edit_once(program, editing, NAMES[i % 2], timeout))
        program.post(WM_COMMAND, ID_APP_EXIT)
        program.wait_exit(timeout)
        return figures
    finally:
        program.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sizes", nargs="*", type=int, default=[100, 10000],
                        help="people in the data file (default 100 10000; the first is the base of the ratio)")
    parser.add_argument("--runs", type=int, default=6, help="edits per list (default 6)")
    parser.add_argument("--timeout", type=float, default=120, help="seconds an edit may take (default 120)")
    options = parser.parse_args()

    session = Session("bench_edit")
    try:
        today = datetime.date.today()
        codepage = session.driver.call("acp")
        results = {size: bench(session, size, options.runs, options.timeout, today, codepage)
                   for size in options.sizes}
    finally:
        session.close()
    base = statistics.median(results[options.sizes[0]])
    print("From OK to the list showing the change (seconds; %d edits each, the first not counted):" % options.runs)
    print("%8s %8s %8s %8s %8s" % ("people", "median", "min", "max", "ratio"))
    for size in options.sizes:
        values = results[size]
        median = statistics.median(values)
        print("%8d %8.3f %8.3f %8.3f %8.2f" % (size, median, min(values), max(values), median / base))


if __name__ == "__main__":
    main()
