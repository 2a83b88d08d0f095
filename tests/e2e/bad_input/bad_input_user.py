"""What every row of the catalogue of bad input checks: the program answers,
shows a clear message or its fallback, leaves the registry alone until an
orderly end and then stores its own five values."""

from fennora_e2e.program import IDC_NOTIFY_DAYS, IDC_SHORT_DATES, Setting, dword, rect_bytes
from fennora_e2e.testcase import FennoraTestCase
from fennora_e2e.waiting import wait_until

LOAD_FAILED = "Ini-file missing or incorrectly formatted."
DEFAULTS = {"ShortDates": 0, "SortColumn": 2, "SortAscending": 1, "NotifyDays": 3}
WS_EX_LAYERED = 0x00080000


def popups(program):
    """The reminder popups the program has open, visible or not yet."""
    main = program.hwnd
    return [w for w in program.windows()
            if w["class"].startswith("Fennora:") and w["owner"] == main and w["exstyle"] & WS_EX_LAYERED]


def overlong_warning(line):
    return "m_pBuffer overflow in line %d (line length over 2048 chars)" % line


class BadInputTestCase(FennoraTestCase):

    def store(self, values):
        """Writes {name: (type, bytes)} into a fresh settings key; returns what
        the registry then holds."""
        self.settings.clear()
        for name, (type_name, data) in values.items():
            self.settings.write(name, type_name, data)
        return self.settings.read()

    def message_box(self, program, text, timeout=30):
        """The visible box of the program showing text, once it is up."""
        def shown():
            return [b for b in program.message_boxes()
                    if b["visible"] and any(c["text"] == text for c in b["controls"])]
        return wait_until(shown, timeout, "the box %r" % text)[0]

    def dismiss(self, program, box):
        (ok,) = [c for c in box["controls"] if c["class"] == "Button"]
        self.assertEqual("OK", ok["text"])
        program.click_center(ok["rect"])
        wait_until(lambda: not self.driver.call("info", box["hwnd"])["exists"], 10, "the box to close")

    def assertShows(self, program, short, lead_time):
        self.assertEqual(short, program.checked(IDC_SHORT_DATES), "short dates")
        self.assertEqual(lead_time, program.text(IDC_NOTIFY_DAYS), "lead-time box")

    def assertAtBottomRight(self, program):
        work = self.driver.call("work_area")
        self.assertEqual(work[2:], program.info()["rect"][2:], "the window at the work area's bottom right")

    def assertEndsAndStores(self, program, before, written=None, end=None):
        """The registry still holds `before` while the program runs; after an
        orderly end (Escape, or `end`) it holds the defaults overridden by
        `written` ({name: number}) and the window's last rectangle."""
        self.assertEqual(before, self.settings.read(), "the settings while the program runs")
        rect = program.info()["rect"]
        if end is None:
            program.keys("Escape")
        else:
            end()
        self.assertEndsNormally(program)
        expected = {name: Setting("REG_DWORD", dword(value)) for name, value in DEFAULTS.items()}
        expected.update({name: Setting("REG_DWORD", dword(value)) for name, value in (written or {}).items()})
        expected["WindowPosition"] = Setting("REG_BINARY", rect_bytes(*rect))
        self.assertEqual(expected, self.settings.read(), "the settings after the end")
