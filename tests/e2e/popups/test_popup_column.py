"""The reminders at start-up: one popup per person due, in a column at the
bottom-right corner of the work area in the list's order, above the window
in the same corner, each fading in to opacity 200 and fully opaque while the
pointer is over it."""

from fennora_e2e.fixtures import data_file
from fennora_e2e.program import ID_APP_EXIT
from fennora_e2e.testcase import main
from fennora_e2e.url_recorder import UrlRecorder
from fennora_e2e.waiting import WaitTimeout, wait_until

from popup_user import (CLOSE_BUTTON, DAYS_LEFT_COLUMN, FACE, HEADLINE, MAIL_LINK, OPACITY, PopupTestCase, Popups,
                        due_people, link_pixels, longest_link_run)


# The opacity after the fade's third step: the most a popup may show the
# first time it is seen.
FIRST_STEPS_OPACITY = 18


class PopupColumn(PopupTestCase):

    def assertFadedIn(self, watched, count):
        self.assertIsNotNone(watched["done_ms"], watched)
        self.assertEqual(count, len(watched["popups"]), watched)
        for popup in watched["popups"]:
            alphas = popup["alphas"]
            # Shown at its first step, nearly transparent (6 of 255; a
            # sample may miss a step or two under load).
            self.assertLessEqual(alphas[0], FIRST_STEPS_OPACITY, "shown faint first: %r" % alphas)
            self.assertEqual(OPACITY, alphas[-1], alphas)
            self.assertEqual(sorted(alphas), alphas, "only ever rising")
            self.assertGreater(len(alphas), 2, "steps between 0 and %d: %r" % (OPACITY, alphas))

    def test_due_people_stack_up_from_the_corner_in_the_list_order(self):
        recorder = UrlRecorder(self.session)
        installation = self.install(data=data_file(due_people(self.today), self.codepage))
        # (name, SortAscending, the addresses from the bottom popup up; None:
        # the man without an address)
        cases = [
            ("days left ascending", 1, ["ada@example.org", None, "cleo@example.org"]),
            ("days left descending", 0, ["cleo@example.org", None, "ada@example.org"]),
        ]
        for name, ascending, addresses in cases:
            with self.subTest(name):
                program = self.start_due(installation, place_window=False, SortColumn=DAYS_LEFT_COLUMN,
                                         SortAscending=ascending)
                watched = self.driver.call("watch_fade", program.pid, 3, OPACITY, 20000, timeout=60)
                self.assertFadedIn(watched, 3)
                program.wait_visible()
                popups = Popups(self, program)
                # Four days away, or no date at all: no popup.
                column = popups.wait_faded(3)
                for popup in column:
                    self.assertPopupWindow(popup, program)
                self.assertColumn(column, [0, 1, 2])
                self.assertEqual(sorted(p["hwnd"] for p in watched["popups"]), sorted(p["hwnd"] for p in column))

                popups.window_to_tray()
                popups.leave()
                for popup, address in zip(column, addresses):
                    pixels = popups.shot("%s.resting" % name.replace(" ", "_"), popup)
                    if address:
                        self.assertGreater(link_pixels(pixels), 40, "the address in the link colour")
                    else:
                        self.assertEqual(0, link_pixels(pixels), "no link without an address")

                # Each popup's link, from the bottom up, names its person.
                before = len(recorder.lines())
                for popup, address in zip(column, addresses):
                    popups.click(popup, MAIL_LINK)
                    if address:
                        count = len(recorder.lines()) + 1
                        wait_until(lambda: len(recorder.lines()) == count, 20, "the shell to open the link")
                recorder.wait_settled()
                self.assertEqual(["mailto:" + a for a in addresses if a], recorder.opened()[before:])
                self.assertEqual(column, popups.all(), "the links leave the popups open")
                program.post_command(ID_APP_EXIT)
                self.assertEndsNormally(program)
                self.assertStillToday()

    def test_opaque_under_the_pointer_and_the_hot_link_underlined(self):
        program = self.start_due(self.install(data=data_file(due_people(self.today), self.codepage)))
        program.wait_visible()
        popups = Popups(self, program)
        popups.leave()
        column = popups.wait_faded(3)
        # (pointer on, opacities of the popups from the bottom up). The
        # pointer comes from an empty spot each time: going straight from one
        # popup onto the next, wine now and then loses the first one's leave
        # message, and that popup then stays opaque.
        cases = [
            ("bottom", 0, [255, OPACITY, OPACITY]),
            ("middle", 1, [OPACITY, 255, OPACITY]),
            ("top", 2, [OPACITY, OPACITY, 255]),
            ("bottom's face", 0, [255, OPACITY, OPACITY]),
        ]
        for name, index, alphas in cases:
            with self.subTest(name):
                popups.hover(column[index], FACE if name.endswith("face") else HEADLINE)
                popups.wait_alphas(column, alphas)
                popups.leave()
                popups.wait_alphas(column, [OPACITY] * 3)

        # The bottom popup's address underlined only while the pointer is on it.
        bottom = column[0]
        resting = popups.shot("link_resting", bottom)
        self.assertLess(longest_link_run(resting, 55), 20, "no underline at rest")
        popups.hover(bottom, MAIL_LINK)
        wait_until(lambda: longest_link_run(popups.shot("link_hot", bottom), 55) >= 40, 10,
                   "the underline under the hot link")
        popups.hover(bottom, HEADLINE)
        wait_until(lambda: longest_link_run(popups.shot("link_cold", bottom), 55) < 20, 10,
                   "the underline gone again")

        # The close button shows a framed face only under the pointer.
        def button(name):
            pixels = popups.shot(name, bottom)
            return [pixels.at(x, y) for y in range(14, 30) for x in range(308, 324)]

        def frame(face):
            ring = face[:16] + face[-16:] + face[::16] + face[15::16]
            return len(set(ring)) == 1 and ring[0]
        resting = button("close_resting")
        popups.hover(bottom, CLOSE_BUTTON)
        colour = wait_until(lambda: frame(button("close_hot")), 10, "a one-colour frame round the hot button")
        self.assertNotIn(colour, resting[:16], "the frame is new")
        popups.hover(bottom, HEADLINE)
        wait_until(lambda: button("close_cold") == resting, 10, "the button at rest again")
        self.assertEqual(3, len(popups.all()))


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class PopupsAboveTheWindow(PopupTestCase):

    def test_a_start_shows_the_popups_as_a_minimized_start_does(self):
        """The window shows in the corner where the popups open; the popups
        are on top of it, as on a screen without the window."""
        installation = self.install(data=data_file(due_people(self.today), self.codepage))

        def pixels(popups, name, popup):
            shot = popups.shot(name, popup)
            return [shot.at(x, y) for y in range(shot.height) for x in range(shot.width)]

        program = self.start_due(installation, args="/minimized", place_window=False)
        popups = Popups(self, program)
        alone = popups.wait_faded(3)
        expected = [pixels(popups, "alone", popup) for popup in alone]

        program = self.start_due(installation, place_window=False)
        program.wait_visible()
        popups = Popups(self, program)
        column = popups.wait_faded(3)
        self.assertEqual([p["rect"] for p in alone], [p["rect"] for p in column])
        window = program.info()["rect"]
        self.assertTrue(all(overlaps(window, p["rect"]) for p in column), "the window %r under the popups" % window)
        differing = []

        def shown():
            differing[:] = [sum(a != b for a, b in zip(pixels(popups, "with_window", popup), reference))
                            for popup, reference in zip(column, expected)]
            return not any(differing)
        try:
            wait_until(shown, 10, "the popups' pixels")
        except WaitTimeout:
            self.fail("pixels that differ from the popups alone, from the bottom up: %r" % differing)
        # Above the window in the z-order too, which the driver lists from the top.
        order = [w["hwnd"] for w in program.windows()]
        for popup in column:
            self.assertLess(order.index(popup["hwnd"]), order.index(program.hwnd))


if __name__ == "__main__":
    main()
