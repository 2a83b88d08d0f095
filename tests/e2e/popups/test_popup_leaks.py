"""Two hundred popups opened and closed leave the program's windows,
graphics objects and memory as they were."""

from fennora_e2e.fixtures import Person, born_in, data_file
from fennora_e2e.processes import private_memory_kib, wine_processes
from fennora_e2e.testcase import main

from popup_user import PopupTestCase, Popups

PER_ROUND = 10  # due people: a column of ten fits the screen's height
ROUNDS = 20
WARM_UP_ROUNDS = 2
# Memory the program may still take on after the warm-up: wine's heaps grow
# in steps of pages. A popup's icons alone are several KiB: kept by every
# popup, they would pass it several times over.
MEMORY_SLACK_KIB = 512
# Graphics objects the program may still take on after the warm-up: wine's
# cache of window drawing contexts grows by one now and then, for good. A
# popup that kept a single object would pass it within the rounds.
GDI_SLACK = 8
# The memory figures, one every other round, that must all have grown for a
# leak.
LAST_FIGURES = 3


class PopupLeaks(PopupTestCase):

    def graphics_objects(self, program):
        """Counted between two messages, not in the middle of a paint."""
        program.responsive()
        return self.driver.call("gdi_objects", program.pid)["total"]

    def close_all(self, popups):
        column = popups.wait_faded(PER_ROUND)
        for popup in reversed(column):
            popups.close(popup)
        self.assertEqual([], popups.all())

    def test_two_hundred_popups_leave_windows_and_memory_flat(self):
        people = [Person("Person %d" % day, born_in(self.today, day, 1950 + day), day % 2 == 0,
                         "p%d@example.org" % day) for day in range(PER_ROUND)]
        program = self.start_due(self.install(data=data_file(people, self.codepage)), NotifyDays=PER_ROUND - 1)
        program.wait_visible()
        popups = Popups(self, program)
        (linux_pid,) = wine_processes(self.session, "Fennora.exe")

        self.close_all(popups)  # the start-up check
        for _ in range(WARM_UP_ROUNDS - 1):
            popups.run_check()
            self.close_all(popups)
        windows = len(program.windows())
        gdi = self.graphics_objects(program)
        memory = private_memory_kib(linux_pid)
        objects, figures = [], []
        for done in range(WARM_UP_ROUNDS + 1, ROUNDS + 1):
            popups.run_check()
            self.close_all(popups)
            self.assertEqual(windows, len(program.windows()), "windows after %d popups" % (done * PER_ROUND))
            objects.append(self.graphics_objects(program))
            if done % 2 == 0:
                figures.append(private_memory_kib(linux_pid))
        print("after %d popups: %d graphics objects, %d KiB private memory; then every %d popups: %s, %s KiB" % (
            WARM_UP_ROUNDS * PER_ROUND, gdi, memory, PER_ROUND, objects, figures))
        self.assertLessEqual(objects[-1] - gdi, GDI_SLACK, objects)
        # Wine's private memory swings between samples with nothing kept
        # (seen: 29,352 and 30,760 KiB in turns): a leak raises each of the
        # last figures, a swing leaves one of them down.
        self.assertLess(min(figures[-LAST_FIGURES:]) - memory, MEMORY_SLACK_KIB, figures)
        self.assertTrue(program.responsive())


if __name__ == "__main__":
    main()
