"""The program's icon in the notification area: its tooltip and image, its
menu with "Open" in bold and what each item does, the left press that hides
and shows the window, the double-click, and the icon's return after the
shell re-creates its taskbar."""

import threading

from fennora_e2e.image import Pixels, dark
from fennora_e2e.program import CAPTION, SETTING_NAMES, centre, rect_bytes
from fennora_e2e.testcase import main
from fennora_e2e.tray import (EXIT, HWND_BROADCAST, ITEMS, OPEN, RESTORE, SPI_SETWORKAREA, WM_SETTINGCHANGE,
                              TrayTestCase)
from fennora_e2e.waiting import wait_until


def stroke_width(pixels, box):
    """The mean length of the dark runs along the rows of a text's box: about
    1 for regular strokes, about 2 for bold ones."""
    left, top, right, bottom = box
    runs = []
    for y in range(top, bottom):
        run = 0
        for x in range(left, right + 1):
            if x < right and dark(pixels.at(x, y)):
                run += 1
            elif run:
                runs.append(run)
                run = 0
    return sum(runs) / len(runs)


class TrayIcon(TrayTestCase):
    def icon_image(self, name):
        shot = self.screenshot(name)
        pixels = Pixels(shot, self.tray.icon()["rect"])
        return [pixels.at(x, y) for y in range(pixels.height) for x in range(pixels.width)]

    def test_icon_with_tooltip_until_exit_which_stores_everything(self):
        installation = self.install()
        for hidden in (False, True):
            with self.subTest("exit while in the tray" if hidden else "exit while shown"):
                self.settings.clear()
                program = self.start(installation)
                self.assertEqual("Fennora", self.tray.tooltip())
                image = self.icon_image("icon")
                self.assertGreater(len(set(image)), 4, "an icon is drawn, not a plain square")
                rect = program.info()["rect"]
                if hidden:
                    self.tray.click_icon()
                    wait_until(lambda: not program.info()["visible"], 10, "the window to go to the tray")

                self.tray.choose(program.pid, EXIT)
                self.assertEndsNormally(program)
                self.tray.wait_icons(0)
                stored = self.settings.read()
                self.assertEqual(sorted(SETTING_NAMES), sorted(stored))
                self.assertEqual(rect_bytes(*rect), stored["WindowPosition"].data)

    def test_menu_at_the_pointer_with_open_in_bold(self):
        program = self.start()
        menu = self.tray.open_menu(program.pid)
        pointer = self.driver.call("cursor")
        self.assertEqual(pointer, menu["rect"][:2], "the menu's top-left corner at the pointer")
        pixels, rows = self.tray.menu_rows(menu, "TrayIcon.menu")
        # Open, Restore Original Size & Position, Start with Windows, Exit;
        # separators after the first two.
        self.assertEqual(ITEMS, len(rows), rows)
        open_width = stroke_width(pixels, (4, rows[OPEN][0], pixels.width - 4, rows[OPEN][1]))
        exit_width = stroke_width(pixels, (4, rows[EXIT][0], pixels.width - 4, rows[EXIT][1]))
        self.assertGreater(open_width, exit_width * 1.3, "Open drawn in bold, Exit not")
        self.session.xdotool("key", "Escape")
        wait_until(lambda: self.tray.menu(program.pid) is None, 10, "the menu to close")
        self.assertTrue(program.running())

    def test_open_shows_a_hidden_window_and_leaves_a_shown_one(self):
        program = self.start()
        # Shown: Open changes nothing.
        self.tray.choose(program.pid, OPEN)
        program.responsive()
        self.assertTrue(program.info()["visible"])
        # Hidden by a press on the icon, shown by Open, active and in front.
        self.tray.click_icon()
        wait_until(lambda: not program.info()["visible"], 10, "the window to go to the tray")
        self.tray.choose(program.pid, OPEN)
        wait_until(lambda: program.info()["visible"], 10, "the window to come back")
        wait_until(lambda: self.driver.call("foreground") == program.hwnd, 10, "the window in front")

    def test_restore_original_size_and_position_shown_and_hidden(self):
        installation = self.install()
        first = self.start(installation)
        original = first.info()["rect"]
        self.tray.choose(first.pid, EXIT)
        self.assertEndsNormally(first)
        moved = [40, 60, 500, 420]
        for hidden in (False, True):
            with self.subTest("hidden" if hidden else "shown"):
                self.settings.write("WindowPosition", "REG_BINARY", rect_bytes(*moved))
                program = self.start(installation)
                self.assertEqual(moved, program.info()["rect"])
                if hidden:
                    self.tray.click_icon()
                    wait_until(lambda: not program.info()["visible"], 10, "the window to go to the tray")
                self.tray.choose(program.pid, RESTORE)
                wait_until(lambda: program.info()["rect"] == original, 10, "the window back at its first place")
                program.responsive()
                self.assertEqual(not hidden, program.info()["visible"], "visibility unchanged")
                if hidden:
                    self.tray.click_icon()
                    wait_until(lambda: program.info()["visible"], 10, "the window to come back")
                    self.assertEqual(original, program.info()["rect"])
                self.tray.choose(program.pid, EXIT)
                self.assertEndsNormally(program)

    def test_left_press_toggles_the_window_off_the_taskbar_and_back_active(self):
        program = self.start()
        shown = program.info()
        desktop = shown["parent"]
        self.assertTrue(shown["exstyle"] & 0x00040000, "a taskbar button of its own while shown")
        for trip in range(3):
            with self.subTest(trip=trip):
                self.tray.click_icon()
                wait_until(lambda: not program.info()["visible"], 10, "the window to go to the tray")
                hidden = program.info()
                # Not a top-level window any more: no taskbar button, off the screen.
                self.assertNotEqual(desktop, hidden["parent"])
                self.assertFalse(self.driver.call("info", hidden["parent"])["visible"])
                self.assertEqual(shown["rect"], hidden["rect"])
                self.tray.click_icon()
                wait_until(lambda: program.info()["visible"], 10, "the window to come back")
                back = program.info()
                self.assertEqual(desktop, back["parent"])
                self.assertEqual(shown["rect"], back["rect"])
                wait_until(lambda: self.driver.call("foreground") == program.hwnd, 10, "the window in front")
                self.assertEqual(program.hwnd, self.driver.call("focus", program.hwnd)["active"])

    def test_double_click_always_ends_with_the_window_shown(self):
        installation = self.install()
        for start_hidden in (False, True):
            with self.subTest("from the tray" if start_hidden else "from the screen"):
                program = self.start(installation)
                if start_hidden:
                    self.tray.click_icon()
                    wait_until(lambda: not program.info()["visible"], 10, "the window to go to the tray")
                x, y = centre(self.tray.icon()["rect"])
                # The driver samples the window's visibility every millisecond
                # while the pointer, a moment later, double-clicks the icon.
                clicking = threading.Thread(target=self.session.xdotool, args=(
                    "mousemove", x, y, "sleep", "0.5", "click", "--repeat", 2, "--delay", 80, 1))
                clicking.start()
                watched = self.driver.call("watch_visible", program.pid, CAPTION, 2500)
                clicking.join()
                if start_hidden:
                    # Shown by the first press; "Open" then finds it shown.
                    self.assertGreater(watched["visible_samples"], 0)
                else:
                    # Hidden by the first press, shown again by "Open".
                    self.assertLess(watched["visible_samples"], watched["samples"])
                program.responsive()
                self.assertTrue(program.info()["visible"])
                wait_until(lambda: self.driver.call("foreground") == program.hwnd, 10, "the window in front")
                self.end(program)

    def test_icon_returns_after_the_taskbar_is_recreated(self):
        program = self.start()
        image = self.icon_image("before")
        cases = [
            ("lost, then the taskbar is re-created", []),
            ("again, after a work-area change while shown", [(WM_SETTINGCHANGE, SPI_SETWORKAREA)]),
        ]
        for name, before in cases:
            with self.subTest(name):
                for message, wparam in before:
                    self.driver.call("post", HWND_BROADCAST, message, wparam, 0)
                    program.responsive()
                    self.assertEqual(1, len(self.tray.icons()), "still one icon")
                self.tray.forget_icon(program.hwnd)
                self.tray.wait_icons(0)
                self.tray.taskbar_created()
                self.tray.wait_icons(1)
                self.assertEqual(image, self.icon_image("after"), "the same image")
                self.assertEqual("Fennora", self.tray.tooltip())
        # Re-created while the icon is still there: still a single icon.
        self.tray.taskbar_created()
        program.responsive()
        self.assertEqual(1, len(self.tray.icons()))


if __name__ == "__main__":
    main()
