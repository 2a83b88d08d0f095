"""Heavy rows of the catalogue of bad input, each a minute or so under wine:
a data file of 100 MB, and a thousand people due at once. The program comes
up, its memory stays within bounds, it still answers its tray menu and ends
in order. Prints its figures."""

import time

from fennora_e2e.cli import cli_rows
from fennora_e2e.fixtures import Person, born_in, data_file, everyday_people
from fennora_e2e.processes import private_memory_kib, wine_processes
from fennora_e2e.testcase import main
from fennora_e2e.tray import EXIT, Tray
from fennora_e2e.waiting import wait_until

from bad_input_user import BadInputTestCase, popups

FILE_MIB = 100
# Private memory the big file may add to what the program takes with a small
# one: a small multiple of the file would mean it is kept whole.
BIG_FILE_SLACK_KIB = FILE_MIB * 1024 // 4
DUE = 1000
# Private memory a thousand popups may take, beyond one: about 5 MiB here
# (their window records and icons); a popup that kept a bitmap of its size
# would pass it.
DUE_SLACK_KIB = 32 * 1024
START_TIMEOUT = 120


class HeavyInput(BadInputTestCase):

    def setUp(self):
        super().setUp()
        self.tray = Tray(self.session)

    def started(self, installation, what):
        """Starts the program and returns it with its start-up time in
        seconds and its Linux process id."""
        begun = time.monotonic()
        program = self.start(installation, visible=False)
        wait_until(lambda: program.info()["visible"], START_TIMEOUT, "the window to show")
        # A thousand popups keep the window's thread busy for longer than
        # one sent message waits: asked again until it answers.
        wait_until(program.responsive, START_TIMEOUT, "the program to answer")
        seconds = time.monotonic() - begun
        (linux_pid,) = wine_processes(self.session, "Fennora.exe")
        print("%s: up and answering after %.1f s" % (what, seconds))
        return program, linux_pid

    def end_from_tray(self, program, before):
        self.assertEndsAndStores(program, before, end=lambda: self.tray.choose(program.pid, EXIT))
        self.tray.wait_icons(0)

    def test_a_file_of_100_mb_is_read_in_bounded_memory(self):
        people = everyday_people(self.today)
        head = data_file(people, self.codepage)
        last = Person("Zed Last", born_in(self.today, 30, 1999), True)
        tail = (last.line(len(people) + 1) + "\r\n").encode("ascii")
        # A hundred MiB of comment lines between the records: read line by
        # line and passed over; the record after them shows the whole file read.
        filler = (b"; " + b"notes " * 16 + b"\r\n") * (FILE_MIB * 1024 * 1024 // 100)
        before = self.store({})
        first = self.install(data=head + tail, folder="C:\\fennora_small")
        rows = cli_rows(self.session, first.data_file, self.today, self.codepage)
        program, linux_pid = self.started(first, "small file")
        baseline = private_memory_kib(linux_pid)
        self.end_from_tray(program, before)

        before = self.store({})
        installation = self.install(data=head + filler + tail)
        program, linux_pid = self.started(installation, "%d MiB file" % FILE_MIB)
        self.assertRows(rows, program, "every record, the last after the comments too")
        memory = private_memory_kib(linux_pid)
        print("private memory: %d KiB with the small file, %d KiB with %d MiB (%d bytes)" % (
            baseline, memory, FILE_MIB, len(head + filler + tail)))
        self.assertLess(memory - baseline, BIG_FILE_SLACK_KIB)
        self.assertEqual([], program.message_boxes())
        self.end_from_tray(program, before)

    def test_a_thousand_people_due_at_once(self):
        people = [Person("Person %04d" % n, born_in(self.today, 0, 1930 + n % 90), n % 2 == 0) for n in range(DUE)]
        before = self.store({})
        program, linux_pid = self.started(self.install(people[:1], folder="C:\\fennora_one"), "one due")
        wait_until(lambda: len(popups(program)) == 1, 30, "one popup")
        baseline = private_memory_kib(linux_pid)
        self.end_from_tray(program, before)

        before = self.store({})
        begun = time.monotonic()
        program, linux_pid = self.started(self.install(people), "%d due" % DUE)
        shown = wait_until(lambda: [p for p in popups(program) if p["visible"]] if len(popups(program)) == DUE
                           else None, START_TIMEOUT, "%d popups" % DUE)
        seconds = time.monotonic() - begun
        tops = sorted(p["rect"][1] for p in shown)
        memory = private_memory_kib(linux_pid)
        print("%d popups open after %.1f s, %d visible, tops %d..%d; private memory %d KiB with one, %d KiB" % (
            DUE, seconds, len(shown), tops[0], tops[-1], baseline, memory))
        self.assertLess(tops[0], 0, "the column runs off the top of the screen")
        self.assertLess(memory - baseline, DUE_SLACK_KIB)
        self.assertEqual(DUE, len(program.rows()))
        self.assertTrue(program.responsive())
        self.end_from_tray(program, before)


if __name__ == "__main__":
    main()
