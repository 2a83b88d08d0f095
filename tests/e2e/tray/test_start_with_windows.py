"""The tray menu's "Start with Windows": checking it writes the program's
value under the current user's Run key at once, unchecking deletes it, and
its check mark tells whether the value starts this copy of the program. A
value for another copy shows unchecked and is written over when checked.
What the value holds starts the program in the tray."""

from fennora_e2e.image import dark
from fennora_e2e.testcase import main
from fennora_e2e.tray import OPEN, START_WITH_WINDOWS, TrayTestCase
from fennora_e2e.waiting import wait_until

RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
VALUE = "Fennora"


def reg_sz(text):
    return (text + "\0").encode("utf-16-le").hex()


class StartWithWindows(TrayTestCase):

    def setUp(self):
        super().setUp()
        self.driver.call("reg_delete_value", RUN_KEY, VALUE)

    def tearDown(self):
        try:
            super().tearDown()
        finally:
            self.driver.call("reg_delete_value", RUN_KEY, VALUE)

    def run_value(self):
        """(type, text) of the Run value, or None."""
        got = self.driver.call("reg_get", RUN_KEY, VALUE)
        if not got["exists"]:
            return None
        return got["type"], bytes.fromhex(got["hex"]).decode("utf-16-le").rstrip("\0")

    def checked(self, program):
        """Opens the tray menu and tells whether "Start with Windows" has its
        check mark: ink left of where the item texts begin."""
        menu = self.tray.open_menu(program.pid)
        pixels, rows = self.tray.menu_rows(menu, "%s.menu" % self.id().split(".")[-1])
        # Typed into the menu's thread, which has the foreground.
        self.driver.call("keys", "Escape")
        wait_until(lambda: self.tray.menu(program.pid) is None, 10, "the menu to close")

        def first_ink(row):
            top, bottom = rows[row]
            return min(x for x in range(pixels.width) for y in range(top, bottom) if dark(pixels.at(x, y)))
        return first_ink(START_WITH_WINDOWS) < first_ink(OPEN) - 2

    def toggle(self, program, expected, what):
        self.tray.choose(program.pid, START_WITH_WINDOWS)
        wait_until(lambda: self.run_value() == expected, 10, what)

    def test_checked_writes_the_value_at_once_and_unchecked_deletes_it(self):
        installation = self.install()
        program = self.start(installation)
        ours = ("REG_SZ", '"%s" /minimized' % installation.exe)
        self.assertFalse(self.checked(program))

        self.toggle(program, ours, "the value written")
        self.assertTrue(self.checked(program))
        # Written at once; the settings still wait for the end of the program.
        self.assertEqual({}, self.settings.read())

        self.toggle(program, None, "the value deleted")
        self.assertFalse(self.checked(program))
        self.assertTrue(program.running())

    def test_a_value_for_another_copy_is_unchecked_and_written_over(self):
        installation = self.install()
        ours = ("REG_SZ", '"%s" /minimized' % installation.exe)
        cases = [
            # (stored text, checked, what a click leaves)
            ('"C:\\elsewhere\\Fennora.exe" /minimized', False, ours),
            ('"%s"' % installation.exe.upper(), True, None),  # this copy, in other case, no switch
            (installation.exe + " /minimized", True, None),   # unquoted
            ('"%SystemDrive%\\fennora\\Fennora.exe" /minimized', True, None),  # to be expanded
        ]
        for stored, checked, after in cases:
            with self.subTest(stored=stored):
                kind = "REG_EXPAND_SZ" if "%" in stored else "REG_SZ"
                self.driver.call("reg_set", RUN_KEY, VALUE, kind, reg_sz(stored))
                program = self.start(installation)
                self.assertEqual(checked, self.checked(program))
                self.toggle(program, after, "the value after a click")
                self.assertEqual(not checked, self.checked(program))
                self.end(program)

    def test_the_value_starts_the_program_in_the_tray(self):
        installation = self.install()
        program = self.start(installation)
        self.toggle(program, ("REG_SZ", '"%s" /minimized' % installation.exe), "the value written")
        self.end(program)

        command = self.run_value()[1]
        exe, arguments = command[1:].split('" ', 1)
        self.assertEqual(installation.exe, exe)
        started = self.start(installation, args=arguments, visible=False)
        self.tray.wait_icons(1)
        started.wait_window()
        started.responsive()
        self.assertFalse(started.info()["visible"], "hidden in the tray")


if __name__ == "__main__":
    main()
