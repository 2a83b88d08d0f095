"""A user's hands and eyes on the editing of people: the list's context
menu, the person dialog and the message boxes the program answers with."""

from .program import IDC_LIST, centre
from .waiting import click_until, wait_until

MENU_CLASS = "#32768"
DIALOG_CLASS = "#32770"
ADD_CAPTION = "Add person"
EDIT_CAPTION = "Edit person"
MESSAGE_CAPTION = "Fennora"

# The person dialog's controls.
IDC_PERSON_NAME = 1010
IDC_PERSON_DAY = 1011
IDC_PERSON_MONTH = 1012
IDC_PERSON_YEAR = 1013
IDC_PERSON_MAN = 1014
IDC_PERSON_WOMAN = 1015
IDC_PERSON_EMAIL = 1016
IDOK = 1
IDCANCEL = 2
IDYES = 6
IDNO = 7
MESSAGE_TEXT = 0xFFFF  # a message box's static text

BM_GETCHECK = 0x00F0
BS_DEFPUSHBUTTON = 0x0001
CB_GETCURSEL = 0x0147

# The context menu's items, by their mnemonics.
ADD = "a"
EDIT = "e"
DELETE = "d"
WRITE_MAIL = "m"
OPEN_DATA_FILE = "o"


def key_words(text):
    """The driver's key words that type text: blanks as the space key."""
    words = []
    for index, part in enumerate(text.split(" ")):
        if index:
            words.append("space")
        if part:
            words.append("text:" + part)
    return " ".join(words)


class PersonDialog:
    """The open person dialog, as a person sees and works it."""

    def __init__(self, program, hwnd):
        self.program = program
        self.driver = program.driver
        self.hwnd = hwnd

    def info(self):
        return self.driver.call("info", self.hwnd)

    def exists(self):
        return self.info()["exists"]

    def control(self, control_id):
        return self.driver.call("child", self.hwnd, control_id)

    def text(self, control_id):
        return self.driver.call("text", self.control(control_id))

    def selected(self, control_id):
        """The index chosen in a drop-down list, or -1."""
        return self.driver.call("send", self.control(control_id), CB_GETCURSEL)

    def checked(self, control_id):
        return self.driver.call("send", self.control(control_id), BM_GETCHECK) == 1

    def focus(self):
        return self.driver.call("focus", self.hwnd)["focus"]

    def fields(self):
        """(name, day index, month index, year, man, e-mail) as shown."""
        return (self.text(IDC_PERSON_NAME), self.selected(IDC_PERSON_DAY), self.selected(IDC_PERSON_MONTH),
                self.text(IDC_PERSON_YEAR), self.checked(IDC_PERSON_MAN), self.text(IDC_PERSON_EMAIL))

    def keys(self, keys):
        self.driver.call("keys", keys)

    def go_to(self, mnemonic, control_id):
        """Alt and a label's letter, as a person moves to a field; the text in
        an edit box comes selected, so typing replaces it."""
        control = self.control(control_id)
        click_until(lambda: self.keys("alt+" + mnemonic), lambda: self.focus() == control, 10,
                    "the focus in field %d" % control_id, clicks=3)

    def type_into(self, mnemonic, control_id, text):
        self.go_to(mnemonic, control_id)
        if text:
            self.keys(key_words(text))
        else:
            self.keys("Delete")
        wait_until(lambda: self.text(control_id) == text, 10, "%r in field %d" % (text, control_id))

    def choose(self, mnemonic, control_id, index):
        """Picks the entry at index of a drop-down list with the keyboard:
        Home for the first entry, then Down."""
        self.go_to(mnemonic, control_id)
        self.keys(" ".join(["Home"] + ["Down"] * index))
        wait_until(lambda: self.selected(control_id) == index, 10, "entry %d in list %d" % (index, control_id))

    def fill(self, name=None, day=None, month=None, year=None, male=None, email=None):
        """Types the given fields (day 1-31, month 1-12; year and e-mail as text)."""
        if name is not None:
            self.type_into("n", IDC_PERSON_NAME, name)
        if day is not None:
            self.choose("d", IDC_PERSON_DAY, day - 1)
        if month is not None:
            self.choose("o", IDC_PERSON_MONTH, month - 1)
        if year is not None:
            self.type_into("y", IDC_PERSON_YEAR, year)
        if male is not None:
            button = IDC_PERSON_MAN if male else IDC_PERSON_WOMAN
            click_until(lambda: self.keys("alt+" + ("m" if male else "w")), lambda: self.checked(button), 10,
                        "the gender chosen", clicks=3)
        if email is not None:
            self.type_into("e", IDC_PERSON_EMAIL, email)

    def ok(self):
        """Enter, which the OK button takes as the default button."""
        self.keys("Return")

    def cancel(self):
        self.keys("Escape")
        self.wait_closed()

    def wait_closed(self, timeout=20):
        wait_until(lambda: not self.exists(), timeout, "the person dialog to close")


class Editing:
    """The program's list, context menu, person dialog and message boxes."""

    def __init__(self, program):
        self.program = program
        self.driver = program.driver

    def list(self):
        return self.program.control(IDC_LIST)

    def state(self):
        """Row count, selected rows, focused row and the first row in view."""
        return self.driver.call("list_state", self.list())

    def selected_rows(self):
        rows = self.program.rows()
        return [rows[i] for i in self.state()["selected"]]

    def row_rect(self, row):
        return self.driver.call("list_row_rect", self.list(), row)

    def row_index(self, name):
        names = [r[0] for r in self.program.rows()]
        return names.index(name)

    def click_row(self, name):
        """Selects a person's row with a click on its name."""
        self.program.bring_to_front()
        row = self.row_index(name)
        left, top, right, bottom = self.row_rect(row)
        click_until(lambda: self.program.click(left + 20, (top + bottom) // 2),
                    lambda: self.state()["selected"] == [row], 10, "row %d selected" % row)

    def menu(self):
        menus = [w for w in self.driver.call("windows", self.program.pid)
                 if w.get("class") == MENU_CLASS and w.get("visible")]
        if not menus:
            return None
        left, top, right, bottom = menus[0]["rect"]
        return menus[0] if right > left and bottom > top else None

    def right_click_row(self, name):
        """A right-click on a person's row; returns the menu that opens."""
        self.program.bring_to_front()
        row = self.row_index(name)
        left, top, right, bottom = self.row_rect(row)
        return click_until(lambda: self.program.click(left + 20, (top + bottom) // 2, "right"), self.menu, 10,
                           "the list's context menu")

    def menu_by_keys(self, keys="shift+F10"):
        """Opens the context menu from the keyboard, in the list."""
        self.program.bring_to_front()
        list_hwnd = self.list()
        if self.program.focus() != list_hwnd:
            self.program.click_into(IDC_LIST)
        self.driver.call("keys", keys)
        return wait_until(self.menu, 10, "the list's context menu")

    def pick(self, item):
        """Picks a menu item by its underlined letter."""
        self.driver.call("keys", item)
        wait_until(lambda: self.menu() is None, 10, "the context menu to close")

    def close_menu(self):
        self.driver.call("keys", "Escape")
        wait_until(lambda: self.menu() is None, 10, "the context menu to close")

    def dialogs(self):
        return [w for w in self.driver.call("windows", self.program.pid)
                if w.get("class") == DIALOG_CLASS and w.get("visible")]

    def person_dialog(self, caption, timeout=20):
        hwnd = wait_until(lambda: next((w["hwnd"] for w in self.dialogs() if w["text"] == caption), None),
                          timeout, "the %r dialog" % caption)
        dialog = PersonDialog(self.program, hwnd)
        # The dialog manager gives the first field the focus once it is shown.
        wait_until(lambda: dialog.focus() == dialog.control(IDC_PERSON_NAME), 10, "the focus in the name field")
        return dialog

    def message_box(self, timeout=20):
        """The program's message box: {hwnd, text, buttons: {id: (text, default)}}."""
        def found():
            for window in self.dialogs():
                if window["text"] != MESSAGE_CAPTION:
                    continue
                children = self.driver.call("children", window["hwnd"])
                text = next((c["text"] for c in children if c["id"] == MESSAGE_TEXT), None)
                buttons = {c["id"]: (c["text"], bool(c["style"] & BS_DEFPUSHBUTTON))
                           for c in children if c["class"] == "Button"}
                if text is not None and buttons:
                    return {"hwnd": window["hwnd"], "text": text, "buttons": buttons}
            return None
        return wait_until(found, timeout, "a message box")

    def answer(self, box, key):
        """Answers a message box with a key (Return, Escape, y, n)."""
        self.driver.call("set_foreground", box["hwnd"])
        self.driver.call("keys", key)
        wait_until(lambda: not self.driver.call("info", box["hwnd"])["exists"], 10, "the message box to close")

    def no_message_box(self):
        return not any(w["text"] == MESSAGE_CAPTION for w in self.dialogs())
