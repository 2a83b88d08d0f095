"""Who gets a popup, and when the check runs: at start-up with the stored
lead time, and again whenever the lead-time box loses the focus, with the
lead time typed into it; popups already open stay, and nobody gets a second
one while the first is open. Started with "/minimized", the popups come
without the window."""

from fennora_e2e.fixtures import data_file
from fennora_e2e.program import CAPTION, ID_APP_EXIT, IDC_NOTIFY_DAYS
from fennora_e2e.testcase import main
from fennora_e2e.url_recorder import UrlRecorder
from fennora_e2e.waiting import wait_until

from popup_user import MAIL_LINK, OPACITY, PopupTestCase, Popups, due_people

WATCH_MS = 1500  # how long the hidden window is watched after its creation


class LeadTime(PopupTestCase):

    def test_stored_lead_time_decides_who_gets_a_popup(self):
        installation = self.install(data=data_file(due_people(self.today), self.codepage))
        # (stored NotifyDays or None, popups: birthdays today, tomorrow, in
        # two days and in four days count; the record without a date never)
        cases = [
            (None, 3),
            (0, 1),
            (1, 2),
            (2, 3),
            (3, 3),
            (4, 4),
            (0xFFFFFFFF, 0),   # -1: nobody, not even today's
            (0x10000, 1),      # only the low 16 bits count: 0
            (0x10004, 4),
        ]
        for stored, count in cases:
            with self.subTest(stored=stored):
                settings = {} if stored is None else {"NotifyDays": stored}
                program = self.start_due(installation, **settings)
                program.wait_visible()  # the check runs once the window has shown
                popups = Popups(self, program)
                if count:
                    self.assertColumn(popups.wait_faded(count), range(count))
                else:
                    self.assertEqual([], popups.all())
                program.post_command(ID_APP_EXIT)
                self.assertEndsNormally(program)
                self.assertStillToday()

    def test_lead_time_zero_announces_only_today(self):
        recorder = UrlRecorder(self.session)
        before = len(recorder.lines())
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)),
                                 args="/minimized", NotifyDays=0)
        popups = Popups(self, program)
        (only,) = popups.wait_faded(1)
        self.assertColumn([only], [0])
        popups.click(only, MAIL_LINK)
        wait_until(lambda: len(recorder.lines()) > before, 20, "the shell to open the link")
        recorder.wait_settled()
        self.assertEqual(["mailto:ada@example.org"], recorder.opened()[before:])
        self.assertStillToday()

    def test_typed_lead_time_counts_from_the_next_focus_loss(self):
        recorder = UrlRecorder(self.session)
        before = len(recorder.lines())
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)))
        program.wait_visible()
        popups = Popups(self, program)
        first = popups.wait_faded(3)

        popups.focus_lead_time_box()
        self.driver.call("keys", "End shift+Home text:4")
        wait_until(lambda: program.text(IDC_NOTIFY_DAYS) == "4", 10, "the typed lead time")
        program.responsive()
        self.assertEqual(first, popups.all(), "typing alone opens and closes nothing")

        popups.tab()
        now = popups.wait_faded(4)
        self.assertEqual(first, now[:3], "the popups already open stay, and nobody gets a second")
        self.assertColumn(now, range(4))
        popups.click(now[3], MAIL_LINK)
        wait_until(lambda: len(recorder.lines()) > before, 20, "the shell to open the link")
        recorder.wait_settled()
        self.assertEqual(["mailto:dan@example.org"], recorder.opened()[before:], "the man in four days on top")

        program.post_command(ID_APP_EXIT)
        self.assertEndsNormally(program)
        self.assertEqual(4, self.settings.read()["NotifyDays"].signed)
        self.assertStillToday()


class RepeatedChecks(PopupTestCase):

    def test_focus_losses_leave_one_popup_per_due_person(self):
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)))
        program.wait_visible()
        popups = Popups(self, program)
        column = popups.wait_faded(3)
        for check in (1, 2):
            with self.subTest(check=check):
                # The focus has moved on once the check is over.
                popups.run_check()
                program.responsive()
                self.assertEqual(column, popups.all(), "the same popups, no second one for anybody")

        # A closed reminder comes back at the next check, into the place it left.
        popups.close(column[1])
        popups.run_check()
        now = popups.wait_faded(3)
        self.assertEqual([column[0], column[2]], [now[0], now[2]])
        self.assertNotEqual(column[1]["hwnd"], now[1]["hwnd"])
        self.assertColumn(now, range(3))

    def test_switching_to_another_window_runs_the_check(self):
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)))
        program.wait_visible()
        popups = Popups(self, program)
        column = popups.wait_faded(3)
        popups.close(column[0])
        popups.focus_lead_time_box()
        # Wine's notification area window belongs to another process.
        tray = self.driver.call("tray")["window"]["hwnd"]
        self.driver.call("set_foreground", tray)
        wait_until(lambda: self.driver.call("foreground") == tray, 10, "the other window in front")
        now = popups.wait_faded(3)
        self.assertEqual(column[1:], now[1:])
        self.assertColumn(now, range(3))

    def test_minimized_start_shows_the_popups_but_not_the_window(self):
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)),
                                 args="/minimized")
        watched = self.driver.call("watch_visible", program.pid, CAPTION, WATCH_MS, timeout=60)
        self.assertNotEqual(0, watched["hwnd"], "the window was created")
        self.assertEqual(0, watched["visible_samples"],
                         "the window showed %d ms after its creation" % watched["first_visible_ms"])
        popups = Popups(self, program)
        column = popups.wait_faded(3)
        self.assertColumn(column, range(3))
        self.assertFalse(program.info()["visible"])
        for popup in column:
            self.assertPopupWindow(popup, program)
        # On the screen, and closed with a click like any other.
        shot = popups.shot("minimized", column[1])
        colours = set(shot.at(x, y) for y in range(0, shot.height, 2) for x in range(0, shot.width, 2))
        self.assertGreater(len(colours), 10, "a drawn popup, not an empty screen")
        popups.close(column[1])
        self.assertEqual([column[0], column[2]], popups.all())
        self.assertEqual([OPACITY, OPACITY], [popups.alpha(p) for p in popups.all()])
        self.assertFalse(program.info()["visible"])


if __name__ == "__main__":
    main()
