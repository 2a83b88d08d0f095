"""Data files no editor should have left: a folder in the file's place, a
file another program holds shared with nobody, an empty file, random bytes,
a name longer than a line, a read-only program folder. Each shows its
message or its fallback, the program answers and ends in order, and the
file is left byte for byte as it was."""

import os
import random
import stat

from fennora_e2e.cli import cli_rows
from fennora_e2e.fixtures import Person, born_in, data_file, everyday_people, row_texts
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until

from bad_input_user import LOAD_FAILED, BadInputTestCase, overlong_warning, popups

RANDOM_BYTES = 64 * 1024
LONG_NAME = 10000
# The longest line read without a cut has 2046 characters: the line buffer
# holds 2047, and one that fills it is cut in front of its line end. "1="
# and ";dd.mm.yyyy;0;;" take 17 of them.
LONGEST_LINE = 2046
LONGEST_FITTING_NAME = LONGEST_LINE - 17
POPUP_SIZE = (329, 78)


def random_bytes(seed):
    """Without tabs, which fennora-cli prints between the texts of a row."""
    return random.Random(seed).randbytes(RANDOM_BYTES).replace(b"\t", b" ")


class BadDataFiles(BadInputTestCase):

    def messages_until_shown(self, program):
        """Dismisses every box the program shows before its window, and
        returns their texts in order."""
        texts = {}  # by box, in the order they came

        def shown():
            for box in program.message_boxes():
                if box["visible"] and box["hwnd"] not in texts:
                    texts[box["hwnd"]] = [c["text"] for c in box["controls"]
                                          if c["class"] == "Static" and c["text"]]
                    self.dismiss(program, box)
            return program.info()["visible"] and not program.message_boxes()
        wait_until(shown, 60, "the window after its messages")
        program.responsive()
        return [text for box in texts.values() for text in box]

    def test_unreadable_and_odd_files_give_a_message_or_an_empty_list(self):
        people = everyday_people(self.today)
        noise = random_bytes(12)
        # (case, data file bytes or None, what happens to the folder before
        #  the start, messages shown, rows expected (None: as fennora-cli
        #  reads the file))
        cases = [
            ("a folder in the data file's place", None, lambda i: i.data_as_folder(), [LOAD_FAILED], []),
            ("a file held by another program, shared with nobody", data_file(people, self.codepage),
             lambda i: self.assertTrue(self.driver.call("hold_file", i.data_file, "exclusive")), [LOAD_FAILED], []),
            ("an empty file", b"", None, [], []),
            ("random bytes", noise, None, [], None),
        ]
        for number, (case, data, prepare, messages, rows) in enumerate(cases):
            with self.subTest(case):
                before = self.store({})
                installation = self.install(data=data, missing_data=data is None, folder="C:\\fennora%d" % number)
                if prepare:
                    prepare(installation)
                try:
                    program = self.start(installation, visible=False)
                    self.assertEqual(messages, self.messages_until_shown(program))
                    if rows is None:
                        rows = cli_rows(self.session, installation.data_file, self.today, None)
                    self.assertRows(rows, program, case)
                    self.assertEndsAndStores(program, before)
                finally:
                    self.driver.call("release_file", installation.data_file)

    def test_a_name_longer_than_a_line_is_warned_about_and_the_rest_listed(self):
        before = Person("Anna Before", born_in(self.today, 10, 1980), False)
        after = Person("Bert After", born_in(self.today, 20, 1970), True)
        long = Person("N" * LONG_NAME, born_in(self.today, 0, 1990), False, "long@example.org")
        text = "\r\n".join([before.line(1), long.line(2), after.line(3)]) + "\r\n"
        installation = self.install(data=text.encode("ascii"))
        program = self.start(installation, visible=False)
        # Line 2 is cut after 2047, 4094, 6141 and 8188 characters, its
        # pieces counting as lines 2 to 6: none of them is a record.
        self.assertEqual([overlong_warning(line) for line in (2, 3, 4, 5)], self.messages_until_shown(program))
        self.assertRows([row_texts(p, self.today, False) for p in (before, after)], program, "the others")
        self.assertEqual([], popups(program), "nobody due")
        self.assertEndsAndStores(program, {})

    def test_the_longest_name_a_line_holds_is_listed_and_gets_its_popup(self):
        letters = random.Random(7)
        name = "".join(letters.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz")
                       for _ in range(LONGEST_FITTING_NAME))
        person = Person(name, born_in(self.today, 0, 1990), False)
        self.assertEqual(LONGEST_LINE, len(person.line(1)))
        installation = self.install(data=(person.line(1) + "\r\n").encode("ascii"))
        program = self.start(installation, visible=False)
        self.assertEqual([], self.messages_until_shown(program))
        self.assertRows([row_texts(person, self.today, False)], program, "the whole name")
        (popup,) = wait_until(lambda: popups(program), 30, "the popup")
        left, top, right, bottom = popup["rect"]
        self.assertEqual(POPUP_SIZE, (right - left, bottom - top), "the popup keeps its size")
        wait_until(lambda: self.driver.call("info", popup["hwnd"])["visible"], 30, "the popup to show")
        self.screenshot("longest_name")
        self.assertTrue(program.responsive())
        self.assertEndsAndStores(program, {})

    def test_a_read_only_folder_and_file_are_read_as_usual(self):
        people = everyday_people(self.today)
        installation = self.install(people)
        data = self.session.unix_path(installation.data_file)
        os.chmod(data, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        os.chmod(installation.unix_folder, stat.S_IRUSR | stat.S_IXUSR | stat.S_IRGRP | stat.S_IXGRP)
        try:
            # Wine shows the file as read-only to the program.
            attributes = self.session.run_wine("cmd", "/c", "attrib", installation.data_file)[1]
            self.assertIn(b" R ", attributes[:12], attributes)
            program = self.start(installation)
            self.assertEqual([], program.message_boxes())
            self.assertRows(cli_rows(self.session, installation.data_file, self.today, self.codepage), program,
                            "every record")
            self.assertEndsAndStores(program, {})
        finally:
            os.chmod(installation.unix_folder, 0o755)
            os.chmod(data, 0o644)


if __name__ == "__main__":
    main()
