"""A user's hands on contacts: the system's file dialogs (a path typed into
the file name box and Enter) and the import preview."""

import os

from fennora_e2e.editing import DIALOG_CLASS, IDOK
from fennora_e2e.fixtures import data_file, everyday_people
from fennora_e2e.testcase import FennoraTestCase
from fennora_e2e.waiting import click_until, wait_until

DATA = "Fennora.ini"
BACKUP = "Fennora.ini.bak"
# Where the tests leave the files the dialogs open and save.
FOLDER = "C:\\contacts"

OPEN_TITLE = "Open contacts file"
SAVE_TITLE = "Save calendar as"
PREVIEW_CAPTION = "Import contacts"

# The context menu's items, by their mnemonics.
IMPORT = "i"
EXPORT = "x"

# The preview's controls.
IDC_IMPORT_LIST = 1020
IDC_IMPORT_LEFT_OUT = 1021
IDC_IMPORT_STATE = 1022
IDC_IMPORT_MAN = 1023
IDC_IMPORT_WOMAN = 1024
IDC_IMPORT_ALL_MEN = 1025
IDC_IMPORT_ALL_WOMEN = 1026

LVM_GETITEMSTATE = 0x102C
LVIS_STATEIMAGEMASK = 0xF000

# The preview's columns.
NAME, BIRTHDAY, GENDER, EMAIL, STANDING = range(5)


class ContactsTestCase(FennoraTestCase):
    """A program installed with everyday people, and a folder for the files
    its dialogs open and save."""

    def setUp(self):
        super().setUp()
        self.people = everyday_people(self.today)
        self.original = data_file(self.people, self.codepage)
        self.installation = self.install(data=self.original)
        self.folder = self.session.unix_path(FOLDER)
        os.makedirs(self.folder, exist_ok=True)


def dialog_by_title(program, title, timeout=30):
    return wait_until(lambda: next((w["hwnd"] for w in program.driver.call("windows", program.pid)
                                    if w.get("class") == DIALOG_CLASS and w.get("visible") and w["text"] == title),
                                   None), timeout, "the %r dialog" % title)


def choose_file(program, title, path, closes=True):
    """Types a path into the system's file dialog and presses Enter; with
    closes, waits for the dialog to close. Returns the dialog."""
    driver = program.driver
    hwnd = dialog_by_title(program, title)
    driver.call("set_foreground", hwnd)
    wait_until(lambda: driver.call("foreground") == hwnd, 10, "the file dialog in front")
    # The file name box has the focus when the dialog opens.
    driver.call("keys", "text:" + path)
    driver.call("keys", "Return")
    if closes:
        wait_until(lambda: not driver.call("info", hwnd)["exists"], 20, "the file dialog to close")
    return hwnd


class Preview:
    """The open import preview, as a person sees and works it."""

    def __init__(self, program, timeout=30):
        self.program = program
        self.driver = program.driver
        self.hwnd = dialog_by_title(program, PREVIEW_CAPTION, timeout)
        wait_until(lambda: self.focus() == self.control(IDC_IMPORT_LIST), 10, "the focus in the preview's list")

    def control(self, control_id):
        return self.driver.call("child", self.hwnd, control_id)

    def text(self, control_id):
        return self.driver.call("text", self.control(control_id))

    def enabled(self, control_id):
        return self.driver.call("info", self.control(control_id))["enabled"]

    def focus(self):
        return self.driver.call("focus", self.hwnd)["focus"]

    def exists(self):
        return self.driver.call("info", self.hwnd)["exists"]

    def rows(self):
        return [tuple(r["texts"]) for r in self.driver.call("list_rows", self.control(IDC_IMPORT_LIST))]

    def checked(self):
        """The check box of each row."""
        list_hwnd = self.control(IDC_IMPORT_LIST)
        return [(self.driver.call("send", list_hwnd, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) == 2
                for row in range(len(self.rows()))]

    def state(self):
        return self.driver.call("list_state", self.control(IDC_IMPORT_LIST))

    def keys(self, keys):
        self.driver.call("set_foreground", self.hwnd)
        self.driver.call("keys", keys)

    def to_list(self):
        """Alt+C, the list's label: the keyboard in the list."""
        list_hwnd = self.control(IDC_IMPORT_LIST)
        click_until(lambda: self.keys("alt+c"), lambda: self.focus() == list_hwnd, 10, "the focus in the list",
                    clicks=3)

    def select(self, row):
        """Moves the selection to a row with Home and Down."""
        self.to_list()
        self.keys(" ".join(["Home"] + ["Down"] * row))
        wait_until(lambda: self.state()["selected"] == [row], 10, "row %d selected" % row)

    def toggle(self, row):
        """Space on a selected row checks or unchecks it."""
        before = self.checked()[row]
        self.select(row)
        self.keys("space")
        wait_until(lambda: self.checked()[row] != before, 10, "row %d's check box to change" % row)

    def press(self, mnemonic, predicate, what):
        click_until(lambda: self.keys("alt+" + mnemonic), predicate, 10, what, clicks=3)

    def import_(self):
        self.press("i", lambda: not self.exists(), "the preview to close")

    def cancel(self):
        self.keys("Escape")
        wait_until(lambda: not self.exists(), 10, "the preview to close")

    def import_enabled(self):
        return self.enabled(IDOK)
