"""What the import and the export say when they cannot do what was asked:
a file that is no contacts file, a name the ANSI data file cannot hold (the
same question as the person dialog's), a data file or a calendar file
another program holds. Each message names the cause; nothing is half done."""

import os

from contacts_user import (BACKUP, DATA, EXPORT, FOLDER, IMPORT, OPEN_TITLE, PREVIEW_CAPTION, SAVE_TITLE,
                           ContactsTestCase, Preview, choose_file)
from fennora_e2e.editing import IDNO, IDYES, MESSAGE_TEXT, Editing
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until



class ImportRefusals(ContactsTestCase):
    def setUp(self):
        super().setUp()
        self.program = self.start(self.installation)
        self.editing = Editing(self.program)

    def write(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def pick(self, item, title, path, closes=True):
        self.editing.right_click_row("bob")
        self.editing.pick(item)
        return choose_file(self.program, title, path, closes)

    def test_a_file_that_is_no_contacts_file(self):
        self.write("notes.txt", b"Shopping: milk, bread\r\nCall Anna on Friday\r\n")
        self.pick(IMPORT, OPEN_TITLE, FOLDER + "\\notes.txt")
        box = self.editing.message_box()
        self.assertEqual(FOLDER + "\\notes.txt cannot be imported: this is not a contacts file that can be read: "
                         "a vCard file (.vcf) or a CSV export of Google Contacts or Outlook with a Birthday column "
                         "is needed. Nobody was added.", box["text"])
        self.editing.answer(box, "Return")
        self.assertNotIn(PREVIEW_CAPTION, [w["text"] for w in self.editing.dialogs()], "no preview")
        self.assertEqual(self.original, self.installation.read(DATA))
        self.assertIsNone(self.installation.read(BACKUP))

    def test_a_name_the_ansi_file_cannot_hold(self):
        # The prefix's ANSI code page has no Cyrillic letters.
        self.assertNotEqual(1251, self.codepage)
        name = "\u0416\u0430\u043d\u043d\u0430 \u0418\u0432\u0430\u043d\u043e\u0432\u0430"
        card = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:%s\r\nBDAY:19770203\r\nGENDER:F\r\nEND:VCARD\r\n" % name
        self.write("zhanna.vcf", card.encode("utf-8"))
        self.pick(IMPORT, OPEN_TITLE, FOLDER + "\\zhanna.vcf")
        preview = Preview(self.program)
        self.assertEqual([(name, "3 February 1977", "woman", "", "new")], preview.rows())
        preview.keys("alt+i")
        box = self.editing.message_box()
        self.assertIn("Save the whole file as UTF-8 instead?", box["text"])
        self.assertEqual({IDYES, IDNO}, set(box["buttons"]))
        # No: nothing is saved, the preview stays for another try.
        self.editing.answer(box, "n")
        self.assertTrue(preview.exists())
        self.assertEqual(self.original, self.installation.read(DATA))
        preview.keys("alt+i")
        self.editing.answer(self.editing.message_box(), "y")
        wait_until(lambda: not preview.exists(), 10, "the preview to close")
        lines = self.original.decode("cp%d" % self.codepage).split("\r\n")
        saved = b"\xef\xbb\xbf" + "\r\n".join(lines[:-1] + ["10=%s;03.02.1977;0;;" % name, ""]).encode("utf-8")
        wait_until(lambda: self.installation.read(DATA) == saved, 10, "the file saved as UTF-8")
        self.assertEqual(self.original, self.installation.read(BACKUP))
        wait_until(lambda: name in [r[0] for r in self.program.rows()], 10, "Zhanna in the list")
        self.installation.expect_file(DATA, saved)
        self.installation.expect_file(BACKUP, self.original)

    def test_a_data_file_another_program_holds(self):
        card = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Olga New\r\nBDAY:19770203\r\nGENDER:F\r\nEND:VCARD\r\n"
        self.write("olga.vcf", card.encode("ascii"))
        self.pick(IMPORT, OPEN_TITLE, FOLDER + "\\olga.vcf")
        preview = Preview(self.program)
        path = self.installation.data_file
        self.assertTrue(self.driver.call("hold_file", path, "exclusive"))
        self.addCleanup(self.driver.call, "release_file", path)
        preview.keys("alt+i")
        box = self.editing.message_box()
        self.assertIn("another program is using the file", box["text"])
        self.editing.answer(box, "Return")
        # The preview stays for another try, once the file is free.
        self.assertTrue(preview.exists())
        self.driver.call("release_file", path)
        self.assertEqual(self.original, self.installation.read(DATA))
        preview.import_()
        wait_until(lambda: "Olga New" in [r[0] for r in self.program.rows()], 10, "Olga in the list")
        lines = self.original.decode("cp%d" % self.codepage).split("\r\n")
        saved = "\r\n".join(lines[:-1] + ["10=Olga New;03.02.1977;0;;", ""]).encode("cp%d" % self.codepage)
        self.assertEqual(saved, self.installation.read(DATA))
        self.installation.expect_file(DATA, saved)
        self.installation.expect_file(BACKUP, self.original)

    def test_a_calendar_file_another_program_holds(self):
        self.write("held.ics", b"")
        path = FOLDER + "\\held.ics"
        self.assertTrue(self.driver.call("hold_file", path, "exclusive"))
        self.addCleanup(self.driver.call, "release_file", path)
        file_dialog = self.pick(EXPORT, SAVE_TITLE, path, closes=False)
        # The file is there: the system's dialog asks first, a message box
        # with the dialog's title.
        asked = wait_until(lambda: next((w for w in self.editing.dialogs() if w["hwnd"] != file_dialog and
                                         any(c["id"] == MESSAGE_TEXT for c in
                                             self.driver.call("children", w["hwnd"]))), None), 20,
                           "the question whether to replace the file")
        texts = [c["text"] for c in self.driver.call("children", asked["hwnd"]) if c["id"] == MESSAGE_TEXT]
        # Wine 8's question names no file (see the harness README).
        self.assertTrue(texts and "already exists" in texts[0], texts)
        self.editing.answer({"hwnd": asked["hwnd"]}, "y")
        wait_until(lambda: not self.driver.call("info", file_dialog)["exists"], 20, "the file dialog to close")
        box = self.editing.message_box()
        self.assertEqual(path + " could not be written: another program is using the file.", box["text"])
        self.editing.answer(box, "Return")
        self.driver.call("release_file", path)
        with open(os.path.join(self.folder, "held.ics"), "rb") as f:
            self.assertEqual(b"", f.read())


if __name__ == "__main__":
    main()
