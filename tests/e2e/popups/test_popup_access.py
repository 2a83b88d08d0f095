"""A reminder popup as accessibility tools meet it, from another process:
its window text is its message, its client object reads as an alert named
by that message, and an alert event is raised once it has faded in. And a
popup with Windows' animations turned off: there at once at its final
opacity, with no fade steps."""

from fennora_e2e.fixtures import Person, born_in, data_file
from fennora_e2e.testcase import main
from fennora_e2e.waiting import wait_until

from popup_user import OPACITY, PopupTestCase, Popups

OBJID_CLIENT = -4
CHILDID_SELF = 0
ROLE_SYSTEM_ALERT = 8
# What wine 8 answers for the popup's client object: it cannot marshal an
# IAccessible across (LresultFromObject fails) and makes no standard client
# object for our window class. The role is then read in-process by the
# reminders' Windows test.
E_NOINTERFACE = 0x80004002


class PopupAccess(PopupTestCase):

    def people(self):
        return [Person("Tom & Jerry", born_in(self.today, 1, 1985), False, "tom@example.org"),
                Person("Ada Today", born_in(self.today, 0, 1990), False)]

    def expected_messages(self, program):
        """The popups' messages from the list's rows: the lines as the list
        shows the texts, joined by single spaces."""
        messages = {}
        for name, birthday, _, age in program.rows():
            email = " tom@example.org" if name.startswith("Tom") else ""
            messages[name] = "%s has birthday! She's %s. Date of birth: %s%s" % (name, age, birthday, email)
        return messages

    def test_message_role_and_alert_seen_from_outside(self):
        installation = self.install(data=data_file(self.people(), self.codepage))
        self.driver.call("alert_hook")
        before = len(self.driver.call("alerts"))
        program = self.start_due(installation, args="/minimized")
        popups = Popups(self, program)
        column = popups.wait_faded(2)
        messages = self.expected_messages(program)
        self.screenshot("access.popups")

        for popup in column:
            title = self.driver.call("window_title", popup["hwnd"])
            name = title.split(" has birthday!")[0]
            self.assertIn(name, messages)
            self.assertEqual(messages[name], title, "GetWindowTextW from another process")
            self.assertEqual(messages[name], popup["text"], "WM_GETTEXT")

            accessible = self.driver.call("accessible", popup["hwnd"])
            if accessible["hr"] == E_NOINTERFACE:
                continue  # this wine's limit, see above
            self.assertEqual(0, accessible["hr"], accessible)
            self.assertEqual(ROLE_SYSTEM_ALERT, accessible["role"], accessible)
            self.assertEqual(messages[name], accessible["name"], "the ampersand stays: %r" % accessible)

        # One alert for each popup, raised for its client area, once it has
        # faded in (the event may reach the driver a little later).
        hwnds = sorted(p["hwnd"] for p in column)

        def alerted():
            alerts = [a for a in self.driver.call("alerts")[before:] if a["pid"] == program.pid]
            return sorted(a["hwnd"] for a in alerts) == hwnds and alerts
        alerts = wait_until(alerted, 20, "an alert event for each popup")
        for alert in alerts:
            self.assertEqual((OBJID_CLIENT, CHILDID_SELF), (alert["object"], alert["child"]), alert)

    def test_without_animations_a_popup_is_there_at_once(self):
        changed = self.driver.call("spi_set", "client_area_animation", 0)
        self.assertTrue(changed["ok"], changed)
        try:
            self.assertEqual(0, self.driver.call("spi_get", "client_area_animation")["value"])
            installation = self.install(data=data_file(self.people()[1:], self.codepage))
            program = self.start_due(installation, args="/minimized")
            watched = self.driver.call("watch_fade", program.pid, 1, OPACITY, 20000, timeout=60)
            self.assertIsNotNone(watched["done_ms"], watched)
            self.assertEqual([OPACITY], watched["popups"][0]["alphas"], "no fade steps: %r" % watched)
            column = Popups(self, program).wait_faded(1)
            self.assertEqual(watched["popups"][0]["hwnd"], column[0]["hwnd"])
        finally:
            self.driver.call("spi_set", "client_area_animation", 1)


if __name__ == "__main__":
    main()
