"""What the scenarios of a running program's life share: the popups of the
popup scenarios, and who a popup announces, read from the mail link it
hands the shell."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "popups"))

from fennora_e2e.cli import cli_rows  # noqa: E402
from fennora_e2e.url_recorder import UrlRecorder  # noqa: E402
from fennora_e2e.waiting import wait_until  # noqa: E402

from popup_user import MAIL_LINK, PopupTestCase, Popups  # noqa: E402,F401

DAYS_LEFT = 2


class LiveTestCase(PopupTestCase):
    """Popup scenarios that tell popups apart by the address of their mail link."""

    def setUp(self):
        super().setUp()
        self.recorder = UrlRecorder(self.session)

    def announced(self, popups, popup):
        """The address a popup's mail link opens: whom it announces."""
        before = len(self.recorder.lines())
        popups.click(popup, MAIL_LINK)
        wait_until(lambda: len(self.recorder.lines()) > before, 20, "the shell to open the link")
        self.recorder.wait_settled()
        popups.leave()
        (link,) = self.recorder.opened()[before:]
        self.assertTrue(link.startswith("mailto:"), link)
        return link[len("mailto:"):]

    def expected_rows(self, installation, today, sort=DAYS_LEFT, descending=False):
        """The rows on a day, in the list's order, as the console front end prints them."""
        return cli_rows(self.session, installation.data_file, today, self.codepage, sort=sort,
                        descending=descending)

    def wait_rows(self, program, expected, what, timeout=15):
        seen = []

        def shown():
            seen[:] = program.rows()
            return seen == expected
        try:
            wait_until(shown, timeout, what)
        except AssertionError:
            self.assertEqual(expected, seen, what)
