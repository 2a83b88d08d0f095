"""The list's context menu and keys open the person dialog as a user
expects, and leave the file alone when nothing is saved."""

from fennora_e2e.editing import (ADD, ADD_CAPTION, DELETE, EDIT, EDIT_CAPTION, IDC_PERSON_DAY, IDC_PERSON_EMAIL,
                                 IDC_PERSON_MAN, IDC_PERSON_MONTH, IDC_PERSON_NAME, IDC_PERSON_YEAR, IDCANCEL, IDNO,
                                 IDOK, IDYES, OPEN_DATA_FILE, WRITE_MAIL, Editing)
from fennora_e2e.fixtures import everyday_people
from fennora_e2e.testcase import FennoraTestCase, main
from fennora_e2e.url_recorder import UrlRecorder
from fennora_e2e.waiting import wait_until


class MenuAndKeys(FennoraTestCase):
    def test_edit_from_the_menu_shows_the_row(self):
        people = everyday_people(self.today)
        program = self.start(self.install(people))
        editing = Editing(program)
        editing.right_click_row("Alice Example")
        self.screenshot("menu")
        editing.pick(EDIT)
        dialog = editing.person_dialog(EDIT_CAPTION)
        self.screenshot("edit")
        alice = people[0]
        self.assertEqual(("Alice Example", alice.born.day - 1, alice.born.month - 1, str(alice.born.year), False,
                          "alice@example.com"), dialog.fields())
        dialog.cancel()
        self.assertTrue(program.running())

    def test_keys(self):
        program = self.start()
        editing = Editing(program)
        rows = program.rows()
        editing.click_row("bob")
        program.driver.call("keys", "insert")
        dialog = editing.person_dialog(ADD_CAPTION)
        self.assertEqual(("", -1, -1, "", True, ""), dialog.fields())
        dialog.cancel()
        editing.menu_by_keys("shift+F10")
        editing.pick(ADD)
        editing.person_dialog(ADD_CAPTION).cancel()
        program.driver.call("keys", "Delete")
        box = editing.message_box()
        self.screenshot("delete_question")
        self.assertEqual("Delete bob?", box["text"])
        self.assertEqual({IDYES: ("&Yes", False), IDNO: ("&No", True)}, box["buttons"])
        editing.answer(box, "Return")
        self.assertEqual(rows, program.rows())
        editing.menu_by_keys("apps")
        editing.pick(DELETE)
        editing.answer(editing.message_box(), "n")
        self.assertEqual(rows, program.rows())
        # Enter on a row ends the window, as before; it opens no dialog.
        editing.click_row("bob")
        program.driver.call("keys", "Return")
        self.assertEndsNormally(program)

    def test_the_dialog_by_keyboard(self):
        program = self.start()
        editing = Editing(program)
        program.click_into(1000)
        program.driver.call("keys", "insert")
        dialog = editing.person_dialog(ADD_CAPTION)
        order = []
        for _ in range(9):
            order.append(program.driver.call("info", dialog.focus())["id"])
            before = dialog.focus()
            dialog.keys("Tab")
            wait_until(lambda: dialog.focus() != before, 10, "the focus to move on")
        # Name, day, month, year, the checked one of man and woman, e-mail, OK, Cancel, and round again.
        self.assertEqual([IDC_PERSON_NAME, IDC_PERSON_DAY, IDC_PERSON_MONTH, IDC_PERSON_YEAR, IDC_PERSON_MAN,
                          IDC_PERSON_EMAIL, IDOK, IDCANCEL, IDC_PERSON_NAME], order)
        # Alt and a label's letter reach each field; Escape is Cancel.
        dialog.fill(name="Kim", day=3, month=11, year="2030", male=False, email="kim@example.org")
        self.assertEqual(("Kim", 2, 10, "2030", False, "kim@example.org"), dialog.fields())
        dialog.cancel()
        self.assertTrue(program.running())

    def test_write_mail_and_open_the_data_file(self):
        recorder = UrlRecorder(self.session)
        # The recorder also stands in for the editor of .ini files.
        command = ('"%s" "%%1"' % recorder.exe + "\0").encode("utf-16-le").hex()
        self.driver.call("reg_set", "HKLM\\Software\\Classes\\.ini", "", "REG_SZ",
                         ("inifile\0").encode("utf-16-le").hex())
        self.driver.call("reg_set", "HKLM\\Software\\Classes\\inifile\\shell\\open\\command", "", "REG_SZ",
                         command)
        installation = self.install()
        program = self.start(installation)
        editing = Editing(program)
        editing.right_click_row("Alice Example")
        editing.pick(WRITE_MAIL)
        wait_until(lambda: recorder.opened(), 20, "the shell to open the mail link")
        recorder.wait_settled()
        self.assertEqual(["mailto:alice@example.com"], recorder.opened())

        # bob has no address: the item is greyed (see the screenshot), and
        # its key opens nothing.
        editing.right_click_row("bob")
        self.screenshot("menu_without_address")
        editing.pick(WRITE_MAIL)

        editing.menu_by_keys("shift+F10")
        editing.pick(OPEN_DATA_FILE)
        wait_until(lambda: len(recorder.lines()) >= 2, 20, "the shell to open the data file")
        recorder.wait_settled()
        self.assertEqual(2, len(recorder.lines()), recorder.lines())
        self.assertIn(installation.data_file.lower(), recorder.lines()[1].lower())


if __name__ == "__main__":
    main()
