"""A user's hands and eyes at the notification area: wine's own tray window,
the icon in it, its tooltip and the menu it opens."""

import time

from .image import Pixels, dark
from .program import ID_APP_EXIT, centre
from .testcase import FennoraTestCase
from .waiting import WaitTimeout, wait_until

ICON_ID = 129
MENU_CLASS = "#32768"
TOOLTIP_CLASS = "tooltips_class32"
WM_SETTINGCHANGE = 0x001A
SPI_SETWORKAREA = 0x002F
HWND_BROADCAST = 0xFFFF


class Tray:
    """Wine's notification area as the test's session shows it."""

    def __init__(self, session):
        self.session = session
        self.driver = session.driver

    def icons(self):
        tray = self.driver.call("tray")
        return [i for i in (tray or {}).get("icons", []) if i.get("visible")]

    def wait_icons(self, count, timeout=15):
        wait_until(lambda: len(self.icons()) == count, timeout, "%d icon(s) in the notification area" % count)
        return self.icons()

    def icon(self):
        """The one icon shown; the tests run one program at a time."""
        return self.wait_icons(1)[0]

    # Wine's double-click time is 500 ms; separate presses wait out a bit
    # more, or a quick trip's next press pairs with the last one into a
    # double-click ("Open") instead of a press.
    SEPARATE_CLICKS_S = 0.6

    def click_icon(self, button=1, repeat=1):
        x, y = centre(self.icon()["rect"])
        since = time.monotonic() - getattr(self, "_last_click", float("-inf"))
        if since < self.SEPARATE_CLICKS_S:
            time.sleep(self.SEPARATE_CLICKS_S - since)
        args = ["mousemove", x, y, "click"]
        if repeat > 1:
            args += ["--repeat", repeat, "--delay", 80]
        self.session.xdotool(*(args + [button]))
        self._last_click = time.monotonic()

    def activate(self):
        """The first click on the tray window activates it and would cancel a
        menu opened by the same click: click its empty part once."""
        tray = self.driver.call("tray")["window"]
        left, top, right, bottom = tray["rect"]
        self.session.xdotool("mousemove", right - 10, bottom - 5, "click", 1)

    def tooltip(self):
        """Rests the pointer on the icon and reads the tooltip that comes up."""
        x, y = centre(self.icon()["rect"])
        self.session.xdotool("mousemove", x + 3, y + 3)
        self.session.xdotool("mousemove", x, y)

        # In one loaded run a tooltip window was seen shown with no text,
        # though the program hands its tip over with the icon itself; as a
        # person would, read the tip once it shows a text.
        def shown():
            tips = [w for w in self.driver.call("windows", 0) if w["class"] == TOOLTIP_CLASS and w["visible"]]
            return next((w["text"] for w in tips if w["text"]), None)
        return wait_until(shown, 15, "the icon's tooltip with a text")

    # A click can be lost while the machine is busy (seen once in a full run
    # beside two builds): as a person would, click again, up to a deadline.
    MENU_ATTEMPT_S = 8
    MENU_DEADLINE_S = 40

    def open_menu(self, pid):
        """Right-clicks the icon and returns the menu window of process pid."""
        deadline = time.monotonic() + self.MENU_DEADLINE_S
        while True:
            self.activate()
            self.click_icon(button=3)
            left = deadline - time.monotonic()
            try:
                return wait_until(lambda: self.menu(pid), max(0.5, min(self.MENU_ATTEMPT_S, left)), "the tray menu")
            except WaitTimeout:
                if time.monotonic() >= deadline:
                    raise

    def menu(self, pid):
        """The menu window shown, once it has its size."""
        menus = [w for w in self.driver.call("windows", pid) if w["class"] == MENU_CLASS and w["visible"]]
        if not menus:
            return None
        left, top, right, bottom = menus[0]["rect"]
        return menus[0] if right > left and bottom > top else None

    def menu_rows(self, menu, name):
        """The menu's screenshot and the (top, bottom) rows of its item texts,
        top to bottom; separators are too thin to count."""
        shot = self.session.screenshot(name)
        pixels = Pixels(shot, menu["rect"])
        rows = []
        inside = False
        for y in range(pixels.height):
            ink = any(dark(pixels.at(x, y)) for x in range(4, pixels.width - 4))
            if ink and not inside:
                rows.append([y, y + 1])
            if ink:
                rows[-1][1] = y + 1
            inside = ink
        return pixels, [tuple(r) for r in rows if r[1] - r[0] >= 6]

    def choose(self, pid, item):
        """Opens the menu and clicks the item (OPEN, RESTORE, START_WITH_WINDOWS or EXIT)."""
        menu = self.open_menu(pid)
        _, rows = self.menu_rows(menu, "%s.menu" % self.session.name)
        assert len(rows) == ITEMS, "%d item texts: %r" % (ITEMS, rows)
        top, bottom = rows[item]
        x = (menu["rect"][0] + menu["rect"][2]) // 2
        self.session.xdotool("mousemove", x, menu["rect"][1] + (top + bottom) // 2, "click", 1)
        wait_until(lambda: self.menu(pid) is None, 15, "the tray menu to close")

    def trip(self, program):
        """Into the tray and back, with two presses on the icon."""
        self.click_icon()
        wait_until(lambda: not program.info()["visible"], 10, "the window to go to the tray")
        self.click_icon()
        wait_until(lambda: program.info()["visible"], 10, "the window to come back")
        program.responsive()

    def taskbar_created(self):
        """What the shell broadcasts when it has re-created the taskbar."""
        message = self.driver.call("register_message", "TaskbarCreated")
        assert message >= 0xC000, message
        self.driver.call("post", HWND_BROADCAST, message, 0, 0)

    def forget_icon(self, hwnd):
        """The shell loses the program's icon, as when it restarts."""
        assert self.driver.call("tray_forget", hwnd, ICON_ID), "the icon was not there"


# The menu's items with a text, from the top.
OPEN = 0
RESTORE = 1
START_WITH_WINDOWS = 2
EXIT = 3
ITEMS = 4


class TrayTestCase(FennoraTestCase):
    """A test case with wine's notification area at hand. Its programs end as
    Exit ends them, and the area is seen empty, so that the next test finds
    only its own icon."""

    def setUp(self):
        super().setUp()
        self.tray = Tray(self.session)

    def tearDown(self):
        try:
            self.exit_programs()
            self.tray.wait_icons(0)
        finally:
            super().tearDown()

    def end(self, program):
        """Ends one program with Exit and waits until its icon is gone."""
        program.post_command(ID_APP_EXIT)
        program.wait_exit()
        self.tray.wait_icons(0)
