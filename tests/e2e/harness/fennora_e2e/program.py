"""The program under test as a user meets it: its folder, its window, its
settings in the registry."""

import os
import shutil
import struct

from .driver import DriverError
from .waiting import click_until, wait_until

CAPTION = " Fennora"
MAKER_KEY = r"HKCU\Software\Quorvane"
SETTINGS_KEY = MAKER_KEY + r"\Fennora\Settings"
SETTING_NAMES = ("ShortDates", "SortColumn", "SortAscending", "NotifyDays", "WindowPosition")

# Control ids of the main window.
IDC_LIST = 1000
IDC_LINK = 1001
IDC_SHORT_DATES = 1002
IDC_NOTIFY_DAYS = 1003
IDC_REMIND_LABEL = 1004
IDC_DAYS_LABEL = 1005

# Window messages and commands.
WM_NULL = 0x0000
WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
WM_SYSCOMMAND = 0x0112
SC_MINIMIZE = 0xF020
SC_CLOSE = 0xF060
BM_GETCHECK = 0x00F0
BST_CHECKED = 1
ID_TRAY_OPEN = 32771
ID_TRAY_RESTORE = 32774
ID_APP_EXIT = 57665
HTCLOSE = 20

WS_VISIBLE = 0x10000000
WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080
WS_EX_APPWINDOW = 0x00040000


def centre(rect):
    """The middle point (x, y) of a rectangle (left, top, right, bottom)."""
    left, top, right, bottom = rect
    return (left + right) // 2, (top + bottom) // 2


# --- registry values ------------------------------------------------------

def dword(value):
    """A REG_DWORD value's bytes from a (signed or unsigned) 32-bit number."""
    return struct.pack("<I", value & 0xFFFFFFFF)


def rect_bytes(left, top, right, bottom):
    return struct.pack("<4i", left, top, right, bottom)


class Setting:
    """One stored value: its registry type and bytes."""

    def __init__(self, type_name, data):
        self.type = type_name
        self.data = data

    @property
    def unsigned(self):
        assert self.type == "REG_DWORD" and len(self.data) == 4, self
        return struct.unpack("<I", self.data)[0]

    @property
    def signed(self):
        assert self.type == "REG_DWORD" and len(self.data) == 4, self
        return struct.unpack("<i", self.data)[0]

    @property
    def rect(self):
        assert self.type == "REG_BINARY" and len(self.data) == 16, self
        return list(struct.unpack("<4i", self.data))

    def __eq__(self, other):
        return isinstance(other, Setting) and (self.type, self.data) == (other.type, other.data)

    def __repr__(self):
        return "Setting(%s, %s)" % (self.type, self.data.hex())


class Settings:
    """The program's values under HKCU, through the driver."""

    def __init__(self, driver):
        self._driver = driver

    def read(self):
        """{name: Setting} of every value present."""
        values = self._driver.call("reg_values", SETTINGS_KEY)
        out = {}
        for value in values or []:
            got = self._driver.call("reg_get", SETTINGS_KEY, value["name"])
            out[value["name"]] = Setting(got["type"], bytes.fromhex(got["hex"]))
        return out

    def key_exists(self):
        return self._driver.call("reg_values", SETTINGS_KEY) is not None

    def write(self, name, type_name, data):
        self._driver.call("reg_set", SETTINGS_KEY, name, type_name, data.hex())

    def write_dword(self, name, value):
        self.write(name, "REG_DWORD", dword(value))

    def clear(self):
        self._driver.call("reg_delete_tree", MAKER_KEY)


# --- the program's folder -----------------------------------------------------

class Installation:
    """A copy of the program in a folder of the prefix's drive C, with its data file."""

    def __init__(self, session, folder="C:\\fennora", exe_name="Fennora.exe", data=None):
        self.session = session
        self.folder = folder
        self.exe = folder + "\\" + exe_name
        self.data_file = folder + "\\Fennora.ini"
        self.unix_folder = session.unix_path(folder)
        if os.path.isdir(self.unix_folder):
            shutil.rmtree(self.unix_folder)
        os.makedirs(self.unix_folder)
        shutil.copyfile(os.environ["FENNORA_EXE"], session.unix_path(self.exe))
        if data is not None:
            with open(session.unix_path(self.data_file), "wb") as f:
                f.write(data)
        self._snapshot = self.snapshot()
        self._expected = {}

    # An editor's hands on the data file; the record of what the folder
    # holds follows, so that only what the program changes counts.
    def save_data(self, data, through_rename=False):
        """Saves new contents as editors do: over the file in place, or into
        a new file of the folder that is then renamed over it."""
        path = self.session.unix_path(self.data_file)
        if through_rename:
            with open(path + ".new", "wb") as f:
                f.write(data)
            os.replace(path + ".new", path)
        else:
            with open(path, "wb") as f:
                f.write(data)
        self._snapshot = self.snapshot()

    def remove_data(self):
        os.remove(self.session.unix_path(self.data_file))
        self._snapshot = self.snapshot()

    def data_as_folder(self):
        """Puts an empty folder where the data file belongs."""
        os.mkdir(self.session.unix_path(self.data_file))
        self._snapshot = self.snapshot()

    def snapshot(self):
        """{file name: (bytes, modification time)} of the folder; a folder
        in it as the names it holds."""
        out = {}
        for name in sorted(os.listdir(self.unix_folder)):
            path = os.path.join(self.unix_folder, name)
            if os.path.isdir(path):
                out[name] = (tuple(sorted(os.listdir(path))), os.stat(path).st_mtime_ns)
                continue
            with open(path, "rb") as f:
                out[name] = (f.read(), os.stat(path).st_mtime_ns)
        return out

    def expect_file(self, name, data):
        """Declares what the program is to leave in file `name` of the folder
        (bytes, or None for no such file): changes() then checks it for
        these contents instead of the contents installed."""
        self._expected[name] = data

    def read(self, name):
        """The bytes of a file of the folder, or None when it is missing."""
        path = os.path.join(self.unix_folder, name)
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def changes(self):
        """Names of files added, removed or changed since installation, or
        not as declared with expect_file."""
        now = self.snapshot()
        names = set(now) | set(self._snapshot) | set(self._expected)
        out = []
        for name in sorted(names):
            if name in self._expected:
                if self.read(name) != self._expected[name]:
                    out.append(name)
            elif now.get(name) != self._snapshot.get(name):
                out.append(name)
        return out


# --- a running program ------------------------------------------------------------

class Program:
    """One run of the program, started by the driver."""

    def __init__(self, session, installation, args="", directory="C:\\"):
        self.session = session
        self.driver = session.driver
        self.installation = installation
        self.pid = self._spawn(installation.exe, args, directory)
        self._hwnd = None
        self._header_side = 1

    # Wine answers CreateProcess with ERROR_INTERNAL_ERROR when the new
    # process ended, without a crash code, before wine had finished
    # starting it (seen on a loaded machine); a person would start the
    # program again.
    _STARTS = 3

    def _spawn(self, exe, args, directory):
        for attempt in range(self._STARTS):
            try:
                return self.driver.call("spawn", exe, args, directory)
            except DriverError as error:
                if "error 1359" not in str(error) or attempt == self._STARTS - 1:
                    raise

    # process
    def exit_code(self):
        return self.driver.call("exit_code", self.pid)

    def running(self):
        return self.exit_code() is None

    def wait_exit(self, timeout=15):
        wait_until(lambda: not self.running(), timeout, "the program to end")
        return self.exit_code()

    def kill(self):
        if self.running():
            self.driver.call("kill", self.pid)

    # windows
    @property
    def hwnd(self):
        if self._hwnd is None:
            self.wait_window()
        return self._hwnd

    def wait_window(self, timeout=30):
        """Waits for the main window to exist (not necessarily visible)."""
        self._hwnd = wait_until(lambda: self.driver.call("find", self.pid, CAPTION), timeout,
                                "the main window to exist")
        return self._hwnd

    def wait_visible(self, timeout=30):
        wait_until(lambda: self.info()["visible"], timeout, "the main window to be visible")
        # The modal loop answers once initialisation is over.
        self.responsive()

    def info(self, hwnd=None):
        return self.driver.call("info", hwnd or self.hwnd)

    def windows(self):
        return self.driver.call("windows", self.pid)

    def responsive(self):
        """True when the window's thread handles a sent message."""
        self.driver.call("send", self.hwnd, WM_NULL, 0, 0)
        return True

    def control(self, control_id):
        hwnd = self.driver.call("child", self.hwnd, control_id)
        assert hwnd, "no control %d" % control_id
        return hwnd

    def control_info(self, control_id):
        return self.info(self.control(control_id))

    def text(self, control_id):
        return self.driver.call("text", self.control(control_id))

    def checked(self, control_id):
        return self.driver.call("send", self.control(control_id), BM_GETCHECK) == BST_CHECKED

    # the list
    def rows(self):
        """The list's rows in display order, as tuples of their four texts."""
        return [tuple(r["texts"]) for r in self.driver.call("list_rows", self.control(IDC_LIST))]

    def row_images(self):
        return [r["image"] for r in self.driver.call("list_rows", self.control(IDC_LIST))]

    def columns(self):
        return self.driver.call("list_columns", self.control(IDC_LIST))

    # a user's hands
    def bring_to_front(self):
        self.driver.call("set_foreground", self.hwnd)
        wait_until(lambda: self.driver.call("foreground") == self.hwnd, 10, "the window to be in front")

    def keys(self, keys):
        """Types keys into the window, e.g. "Escape", "alt+F4", "text:40000"."""
        self.bring_to_front()
        self.driver.call("keys", keys)

    def click(self, x, y, button="left", count=1):
        self.driver.call("click", x, y, button, count)

    def click_center(self, rect, button="left"):
        self.click(*centre(rect), button)

    def click_header(self, column):
        """One click on a column header. Successive clicks land 24 pixels
        apart, so that two of them never make a double-click."""
        self.bring_to_front()
        left, top, right, bottom = self.columns()[column]["rect"]
        self._header_side = -self._header_side
        self.click((left + right) // 2 + 12 * self._header_side, (top + bottom) // 2)

    def click_control(self, control_id):
        self.bring_to_front()
        self.click_center(self.control_info(control_id)["rect"])

    def click_control_until(self, control_id, predicate, what, timeout=10):
        """Clicks a control until the click shows (see waiting.click_until)."""
        return click_until(lambda: self.click_control(control_id), predicate, timeout, what)

    def focus(self):
        """The window of the program's thread that has the keyboard focus."""
        return self.driver.call("focus", self.hwnd)["focus"]

    def click_into(self, control_id):
        """Clicks into a control until it has the keyboard focus; returns its window."""
        control = self.control(control_id)
        self.click_control_until(control_id, lambda: self.focus() == control, "the focus in control %d" % control_id)
        return control

    def close_button_rect(self):
        return self.driver.call("find_hit", self.hwnd, HTCLOSE)

    def post_command(self, command):
        self.driver.call("post", self.hwnd, WM_COMMAND, command, 0)

    def post(self, message, wparam=0, lparam=0):
        self.driver.call("post", self.hwnd, message, wparam, lparam)

    def message_boxes(self):
        """The program's other dialog windows, each with the texts of its controls."""
        out = []
        for window in self.windows():
            if window["class"] != "#32770":
                continue
            window["controls"] = self.driver.call("children", window["hwnd"])
            if not any(c["id"] == IDC_LIST for c in window["controls"]):  # not the main window
                out.append(window)
        return out
