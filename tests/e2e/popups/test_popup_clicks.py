"""Clicks on a popup: the close button takes exactly that popup away, at once,
and the next check brings that reminder back into its place; the e-mail line
hands the shell a mailto link with the address percent-encoded, or a web
address, and nothing else."""

import urllib.parse

from fennora_e2e.fixtures import Person, born_in, data_file
from fennora_e2e.processes import wine_processes
from fennora_e2e.program import ID_APP_EXIT
from fennora_e2e.testcase import main
from fennora_e2e.url_recorder import UrlRecorder
from fennora_e2e.waiting import wait_until

from popup_user import CLOSE_BUTTON, DAYS_LEFT_COLUMN, MAIL_LINK, PopupTestCase, Popups, due_people

# Characters a web address keeps as they are, beside letters, digits and -._~
URL_CHARACTERS = ":/?#[]@!$&'()*+,;=%"


def mail_link(address):
    """mailto: and the address with everything but letters, digits, -._~
    and the at sign percent-encoded from UTF-8."""
    return "mailto:" + urllib.parse.quote(address, safe="@")


class CloseButton(PopupTestCase):

    def test_close_takes_that_popup_away_and_the_next_check_brings_it_back(self):
        installation = self.install(data=data_file(due_people(self.today), self.codepage))
        for closed in (0, 1, 2):
            with self.subTest(closed=closed):
                program = self.start_due(installation)
                program.wait_visible()
                popups = Popups(self, program)
                column = popups.wait_faded(3)
                windows = len(program.windows())

                victim = column[closed]
                # Gone without fading out: until it goes, the pointer on the
                # button keeps it fully opaque.
                popups.click(victim, CLOSE_BUTTON)
                seen = set()

                def gone():
                    if not popups.exists(victim):
                        return True
                    seen.add(popups.alpha(victim))
                    return False
                wait_until(gone, 10, "the popup to close")
                popups.leave()
                self.assertLessEqual(seen, {255, None}, "opacities seen while closing")
                left = [p for i, p in enumerate(column) if i != closed]
                self.assertEqual(left, popups.all(), "the others stay as they were")
                self.assertEqual(windows - 1, len(program.windows()))

                # Only the closed reminder comes back: the others are still open.
                popups.run_check()
                now = popups.wait_faded(3)
                self.assertColumn(now, [0, 1, 2])
                added = [p for p in now if p not in left]
                self.assertEqual([closed], [now.index(p) for p in added], "in the freed place")
                program.post_command(ID_APP_EXIT)
                self.assertEndsNormally(program)


class MailLink(PopupTestCase):

    def start_with_texts(self, texts):
        """One popup per e-mail text, the first at the bottom."""
        people = [Person("Person %d" % i, born_in(self.today, i, 1980 + i), i % 2 == 0, text)
                  for i, text in enumerate(texts)]
        program = self.start_due(self.install(data=data_file(people, self.codepage)), args="/minimized",
                                 NotifyDays=len(texts), SortColumn=DAYS_LEFT_COLUMN, SortAscending=1)
        popups = Popups(self, program)
        return program, popups, popups.wait_faded(len(texts))

    def test_addresses_open_as_encoded_mailto_links_and_the_popup_stays(self):
        recorder = UrlRecorder(self.session)
        before = len(recorder.lines())
        addresses = [
            "ada@example.org",
            "cleo+x@example.org?subject=Hi there&cc=eve@example.org",
            "j\u00fcrgen@example.de",
            "a;b,c%41#d@example.org",
            "<x@example.org>&body=text",
        ]
        program, popups, column = self.start_with_texts(addresses)
        for popup, address in zip(column, addresses):
            with self.subTest(address=address):
                count = len(recorder.lines()) + 1
                popups.click(popup, MAIL_LINK)
                wait_until(lambda: len(recorder.lines()) == count, 20, "the shell to open the link")
                self.assertEqual(mail_link(address), recorder.opened()[-1])
        recorder.wait_settled()
        self.assertEqual([mail_link(a) for a in addresses], recorder.opened()[before:])
        self.assertEqual(column, popups.all(), "every popup still open")
        self.assertTrue(program.responsive())

    def test_texts_without_an_at_sign_open_only_web_addresses(self):
        recorder = UrlRecorder(self.session)
        before = len(recorder.lines())
        # (e-mail text, what the shell is asked to open; None: nothing)
        cases = [
            ("calc.exe", None),
            ("C:\\Windows\\notepad.exe", None),
            ("notepad", None),
            ("www.example.com", None),
            ("file:///C:/windows/notepad.exe", None),
            ("ftp://example.com/file", None),
            ("http:///windows/notepad.exe", None),
            ("http://example.com/a b", "http://example.com/a%20b"),
            ("HTTPS://example.com/?q=1&r=[2]", "HTTPS://example.com/?q=1&r=[2]"),
        ]
        program, popups, column = self.start_with_texts([text for text, _ in cases])
        for popup, (text, opened) in zip(column, cases):
            with self.subTest(text=text):
                count = len(recorder.lines()) + 1
                popups.click(popup, MAIL_LINK)
                if opened:
                    wait_until(lambda: len(recorder.lines()) == count, 20, "the shell to open the link")
                    self.assertEqual(urllib.parse.quote(text, safe=URL_CHARACTERS), opened)
                    self.assertEqual(opened, recorder.opened()[-1])
        # The clicks are handled in order: once the last link has been
        # opened, the texts before it have had their turn.
        recorder.wait_settled()
        self.assertEqual([o for _, o in cases if o], recorder.opened()[before:])
        for name in ("notepad.exe", "calc.exe", "winefile.exe"):
            self.assertEqual([], wine_processes(self.session, name), name)
        self.assertEqual(column, popups.all(), "every popup still open")


if __name__ == "__main__":
    main()
