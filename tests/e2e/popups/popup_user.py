"""The reminder popups as a user meets them: a column of small windows in the
bottom-right corner, read through the driver, hovered and clicked with the
mouse; and the reminder check run again by the lead-time box losing the
keyboard focus."""

from fennora_e2e.fixtures import Person, born_in
from fennora_e2e.image import Pixels
from fennora_e2e.program import (IDC_NOTIFY_DAYS, SC_CLOSE, WM_SYSCOMMAND, WS_EX_APPWINDOW, WS_EX_TOOLWINDOW,
                                 WS_EX_TOPMOST, rect_bytes)
from fennora_e2e.testcase import FennoraTestCase
from fennora_e2e.waiting import WaitTimeout, wait_until

WIDTH, HEIGHT = 329, 78
OPACITY = 200
WS_EX_LAYERED = 0x00080000
POPUP_EXSTYLE = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST
LINK_COLOUR = (0, 61, 178)
# Points in a popup's client area: the close button (308,14)-(324,30), the
# e-mail link's band from y 55 down, the headline, and a spot on the face.
CLOSE_BUTTON = (316, 22)
MAIL_LINK = (60, 66)
HEADLINE = (150, 20)
FACE = (200, 8)
AWAY = (700, 200)  # a screen point no window of the program covers
WINDOW_PLACE = (40, 60, 444, 411)  # the main window, clear of the popups' column
FADE_TIMEOUT = 20  # seconds; the fade itself takes about half a second

DAYS_LEFT_COLUMN = 2


def due_people(today):
    """Three people due within the default lead time (today, tomorrow, in two
    days; the man in the middle has no address), one due in four days, one
    without a date. In file order, so that a column in file order differs
    from one in the order of the days."""
    return [
        Person("Cleo Twodays", born_in(today, 2, 1970), False, "cleo@example.org"),
        Person("Dan Fourdays", born_in(today, 4, 1960), True, "dan@example.org"),
        Person("Ben Tomorrow", born_in(today, 1, 1980), True),
        Person("Eve Nodate", None, False, "eve@example.org"),
        Person("Ada Today", born_in(today, 0, 1990), False, "ada@example.org"),
    ]


def link_pixels(pixels):
    """How many pixels of a popup's screenshot are in the link colour."""
    return len(pixels.points(lambda rgb: rgb == LINK_COLOUR))


def longest_link_run(pixels, top):
    """The longest run of link-coloured pixels in a row at or below `top`:
    the underline of a hot link is one."""
    best = 0
    for y in range(top, pixels.height):
        run = 0
        for x in range(pixels.width):
            run = run + 1 if pixels.at(x, y) == LINK_COLOUR else 0
            best = max(best, run)
    return best


class Popups:
    """The popups of one running program, and a user's hands on them."""

    def __init__(self, test, program):
        self.test = test
        self.program = program
        self.driver = program.driver
        self.session = program.session

    # --- looking -----------------------------------------------------------

    def all(self):
        """The program's visible popups, from the bottom of the column up."""
        main = self.program.hwnd
        found = [w for w in self.program.windows()
                 if w["class"].startswith("Fennora:") and w["owner"] == main and w["visible"]
                 and w["exstyle"] & WS_EX_LAYERED]
        return sorted(found, key=lambda w: -w["rect"][1])

    def alpha(self, popup):
        layered = self.driver.call("layered", popup["hwnd"])
        return layered["alpha"] if layered else None

    def wait_faded(self, count):
        """Waits until `count` popups are open and all show opacity 200, and
        returns them. Once a popup has taken a step of its fade, the check
        that made it is over: the count is then final."""
        seen = []

        def faded():
            popups = self.all()
            seen[:] = [(p["rect"][1], self.alpha(p)) for p in popups]
            return len(popups) == count and all(alpha == OPACITY for _, alpha in seen) and popups
        try:
            popups = wait_until(faded, FADE_TIMEOUT, "%d popup(s) faded in" % count)
        except WaitTimeout:
            self.test.fail("waiting for %d popups at %d: (top, opacity) %r" % (count, OPACITY, seen))
        self.test.assertEqual(count, len(self.all()), "popups once faded in")
        return popups

    def wait_alphas(self, popups, expected, timeout=10):
        """Waits until the popups show these opacities."""
        seen = []

        def shown():
            seen[:] = [self.alpha(p) for p in popups]
            return seen == expected
        try:
            wait_until(shown, timeout, "opacities %r" % expected)
        except WaitTimeout:
            self.test.fail("opacities %r, expected %r" % (seen, expected))

    def exists(self, popup):
        return self.driver.call("info", popup["hwnd"])["exists"]

    def shot(self, name, popup):
        """The popup's pixels in a screenshot (layered windows show opaque)."""
        return Pixels(self.test.screenshot(name), popup["rect"])

    # --- a user's hands ----------------------------------------------------

    def point(self, popup, where):
        return popup["rect"][0] + where[0], popup["rect"][1] + where[1]

    def hover(self, popup, where=HEADLINE):
        """Rests the pointer on the popup and waits until it is opaque.

        The popup asks for a leave message when the pointer comes in; wine
        grants that only while the pointer is still over the window (Windows
        would report the leave at once), so the pointer stays until the
        program has handled the move."""
        self.driver.call("move", *self.point(popup, where))
        wait_until(lambda: self.alpha(popup) == 255, 10, "full opacity under the pointer")
        self.program.responsive()

    def leave(self):
        """Moves the pointer to an empty part of the screen."""
        self.driver.call("move", *AWAY)

    def click(self, popup, where):
        """Points at the spot first, as a hand does: the press then meets a
        popup that has seen the pointer come in."""
        self.hover(popup, where)
        self.driver.call("click", *self.point(popup, where))

    def close(self, popup):
        self.click(popup, CLOSE_BUTTON)
        wait_until(lambda: not self.exists(popup), 10, "the popup to close")
        # Off the place, which the next popup may take.
        self.leave()

    # --- the main window -----------------------------------------------------

    def window_to_tray(self):
        """Closes the main window into the tray, as its caption button does."""
        self.program.post(WM_SYSCOMMAND, SC_CLOSE)
        wait_until(lambda: not self.program.info()["visible"], 10, "the window to go to the tray")
        self.program.responsive()

    def tab(self):
        before = self.program.focus()
        self.driver.call("keys", "Tab")
        wait_until(lambda: self.program.focus() != before, 10, "the focus to move on")

    def focus_lead_time_box(self):
        """Clicks into the lead-time box; the window must be out of the
        popups' way, as PopupTestCase.start_due puts it."""
        return self.program.click_into(IDC_NOTIFY_DAYS)

    def run_check(self):
        """The lead-time box takes the focus and loses it again to the next
        control."""
        box = self.focus_lead_time_box()
        self.tab()
        self.test.assertNotEqual(box, self.program.focus())


class PopupTestCase(FennoraTestCase):
    """Ends its programs as the tray menu's Exit does (exit_programs)."""

    def tearDown(self):
        try:
            self.exit_programs()
        finally:
            super().tearDown()

    def start_due(self, installation, args="", place_window=True, **settings):
        """Starts the program with these settings, its window at the top left
        (unless place_window is false) and the pointer out of the way.

        The window's own place, the bottom-right corner, is where the popups
        are, and wine lets it cover them; a pointer resting on a popup would
        keep it opaque."""
        self.exit_programs()
        self.settings.clear()
        if place_window:
            self.settings.write("WindowPosition", "REG_BINARY", rect_bytes(*WINDOW_PLACE))
        for name, value in settings.items():
            self.settings.write_dword(name, value)
        self.driver.call("move", *AWAY)
        return self.start(installation, args=args, visible=False)

    def assertPopupWindow(self, popup, program):
        self.assertEqual(WIDTH, popup["rect"][2] - popup["rect"][0], popup)
        self.assertEqual(HEIGHT, popup["rect"][3] - popup["rect"][1], popup)
        self.assertEqual(POPUP_EXSTYLE, popup["exstyle"] & POPUP_EXSTYLE, "layered top-most tool window")
        self.assertFalse(popup["exstyle"] & WS_EX_APPWINDOW, "not on the taskbar")
        self.assertEqual(program.hwnd, popup["owner"], "owned by the main window")

    def assertColumn(self, popups, slots):
        """The popups, bottom first, sit at these slots of the column above
        the work area's bottom-right corner (slot 0 touches the corner)."""
        left, top, right, bottom = self.driver.call("work_area")
        expected = [[right - WIDTH, bottom - HEIGHT * (s + 1), right, bottom - HEIGHT * s] for s in slots]
        self.assertEqual(expected, [p["rect"] for p in popups])
