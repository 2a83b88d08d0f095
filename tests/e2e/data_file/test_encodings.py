"""The data file saved as today's Windows editors save it: UTF-8 with or
without a byte-order mark, and "Unicode" (UTF-16 with its mark). The list
shows the names as written, whatever the ANSI code page, and the console
front end reads the same file the same way."""

from fennora_e2e.cli import cli_rows
from fennora_e2e.program import IDC_SHORT_DATES
from fennora_e2e.testcase import FennoraTestCase, main

from birthdays import expected_row, in_list_order, people, text

ENCODINGS = [
    # (what an editor calls it, the file's bytes from its text)
    ("UTF-8", lambda t: t.encode("utf-8")),
    ("UTF-8 with a byte-order mark", lambda t: b"\xef\xbb\xbf" + t.encode("utf-8")),
    ("Unicode", lambda t: b"\xff\xfe" + t.encode("utf-16-le")),
    ("Unicode big endian", lambda t: b"\xfe\xff" + t.encode("utf-16-be")),
]


class Encodings(FennoraTestCase):

    def test_unicode_files_list_their_names_as_written(self):
        everyone = people(self.today)
        expected = in_list_order([expected_row(p, self.today) for p in everyone])
        for number, (name, encode) in enumerate(ENCODINGS):
            with self.subTest(encoding=name):
                self.settings.clear()
                installation = self.install(data=encode(text(everyone)), folder="C:\\fennora-%d" % number)
                program = self.start(installation)
                self.assertRows(expected, program, "the list of a %s file" % name)
                self.assertEqual(expected, cli_rows(self.session, installation.data_file, self.today, None),
                                 "what fennora-cli reads")
                program.keys("Escape")
                self.assertEndsNormally(program)

    def test_birthday_without_a_year_in_either_date_style(self):
        everyone = people(self.today)
        installation = self.install(data=text(everyone).encode("utf-8"))
        program = self.start(installation)
        for short in (False, True):
            with self.subTest(short=short):
                if short:
                    program.click_control_until(IDC_SHORT_DATES, lambda: program.checked(IDC_SHORT_DATES),
                                                "Short dates checked")
                expected = in_list_order([expected_row(p, self.today, short) for p in everyone])
                self.assertRows(expected, program, "the rows with short dates %s" % short)
                row = [r for r in program.rows() if r[0] == "Tom & Jerry"][0]
                self.assertRegex(row[1], r"^\d\d\.\d\d\.$" if short else r"^\d+ [A-Z][a-z]+$",
                                 "a day and a month, no year")
                self.assertEqual("-", row[3], "no age")
        program.keys("Escape")
        self.assertEndsNormally(program)


if __name__ == "__main__":
    main()
