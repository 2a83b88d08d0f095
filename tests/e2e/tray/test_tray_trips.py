"""Life in the notification area: a start with "/minimized" shows only the
icon until it is pressed, and trips into the tray and back leave the
program's windows, graphics objects and memory as they were."""

from fennora_e2e.image import Pixels
from fennora_e2e.processes import private_memory_kib, wine_processes
from fennora_e2e.program import CAPTION
from fennora_e2e.resources import Resources
from fennora_e2e.testcase import main
from fennora_e2e.tray import TrayTestCase
from fennora_e2e.waiting import wait_until

TRIPS = 100
# Memory the program may take on in either half of the trips after the first
# ten: wine's heaps grow in steps of pages now and then, and one such step
# falls in one half only, while a leak of a few KiB a trip fills both.
MEMORY_SLACK_KIB = 128
GDI_TRIPS = 50
# Graphics objects the program may still take on after the first ten trips:
# wine's cache of window drawing contexts grows by one now and then, for
# good. A trip that kept a single object (the shrinking frame's brush, the
# tray icon's image) would pass it.
GDI_SLACK = 8


class TrayTrips(TrayTestCase):

    def test_started_minimized_only_the_icon_until_it_is_pressed(self):
        program = self.start(args="/minimized", visible=False)
        self.tray.wait_icons(1)
        program.wait_window()
        # Watched for a while from the window's creation on: never seen.
        watched = self.driver.call("watch_visible", program.pid, CAPTION, 1500)
        self.assertGreater(watched["samples"], 0)
        self.assertEqual(0, watched["visible_samples"])
        program.responsive()
        info = program.info()
        self.assertFalse(info["visible"])
        # Nothing of it on the screen where it would be.
        shot = self.screenshot("minimized")
        pixels = Pixels(shot, info["rect"])
        self.assertEqual(1, len(set(pixels.at(x, y) for y in range(0, pixels.height, 3)
                                    for x in range(0, pixels.width, 3))), "an empty screen there")

        self.tray.click_icon()
        wait_until(lambda: program.info()["visible"], 10, "the window to come out of the tray")
        work = self.driver.call("work_area")
        shown = program.info()
        self.assertEqual(info["rect"], shown["rect"])
        self.assertEqual(work[2:], shown["rect"][2:], "at the bottom right of the work area")
        wait_until(lambda: self.driver.call("foreground") == program.hwnd, 10, "the window in front")

    def test_hundred_trips_leave_windows_and_memory_flat(self):
        program = self.start()
        linux = wine_processes(self.session, "Fennora.exe")
        self.assertEqual(1, len(linux), "one Fennora process in the prefix")
        self.tray.trip(program)  # the first trip creates the hidden parent
        windows = len(program.windows())
        for _ in range(9):
            self.tray.trip(program)
        memory = private_memory_kib(linux[0])
        figures = []
        for trip in range(10, TRIPS):
            self.tray.trip(program)
            self.assertEqual(windows, len(program.windows()), "windows after trip %d" % (trip + 1))
            if (trip + 1) % 10 == 0:
                figures.append(private_memory_kib(linux[0]))
        print("private memory after trips 10..%d, KiB: %d %s" % (TRIPS, memory, figures))
        middle = figures[len(figures) // 2]
        self.assertLess(min(middle - memory, figures[-1] - middle), MEMORY_SLACK_KIB, figures)


class TrayTripObjects(TrayTestCase):
    """In a session of its own: the driver's reads of a program's table of
    graphics objects move its private memory, which TrayTrips watches."""

    def test_fifty_trips_leave_graphics_objects_flat(self):
        program = self.start()
        resources = Resources(program)
        for _ in range(10):
            self.tray.trip(program)
        objects = [resources.graphics_objects()]
        for trip in range(10, GDI_TRIPS):
            self.tray.trip(program)
            if (trip + 1) % 10 == 0:
                objects.append(resources.graphics_objects())
        print("graphics objects after trips 10..%d: %s" % (GDI_TRIPS, objects))
        self.assertLessEqual(objects[-1] - objects[0], GDI_SLACK, objects)


if __name__ == "__main__":
    main()
