"""What a reminder popup says, seen on the screen: a name with an ampersand
drawn as written, not as a mnemonic underline, and a birthday without a
year with no age line, its date and address moved up into that line's
place."""

from fennora_e2e.image import Pixels, dark
from fennora_e2e.testcase import main

from popup_user import LINK_COLOUR, PopupTestCase, Popups

# The text lines' bands in a popup: each starts 13 pixels below the one
# before; the text starts at x 46 and is clipped at x 270.
HEADLINE_TOP, LINE_SPACING, TEXT_LEFT, TEXT_RIGHT = 16, 13, 46, 270
WORD_GAP = 3  # empty columns between words; letters stand closer


def ink(rgb):
    return dark(rgb) or rgb == LINK_COLOUR


def band(pixels, line):
    """The rows of a text line's band."""
    top = HEADLINE_TOP + LINE_SPACING * line
    return range(top, min(top + LINE_SPACING, pixels.height))


def words(pixels, rows):
    """The (left, right) columns of each run of ink in rows, runs parted by
    at least WORD_GAP empty columns."""
    columns = [x for x in range(TEXT_LEFT, TEXT_RIGHT) if any(ink(pixels.at(x, y)) for y in rows)]
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= WORD_GAP:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return [tuple(r) for r in runs]


def baseline(pixels, rows):
    """The lowest row of the band that most of its inked columns reach:
    letters stand on it, only descenders go below."""
    counts = {y: sum(1 for x in range(TEXT_LEFT, TEXT_RIGHT) if ink(pixels.at(x, y))) for y in rows}
    busiest = max(counts.values())
    return max(y for y, count in counts.items() if count >= busiest // 2)


class PopupTexts(PopupTestCase):

    def test_ampersand_as_written_and_no_age_line_without_a_year(self):
        day = self.today
        # Due today, with no year of birth.
        lines = ["; birthdays", "1=Tom & Jerry;%02d.%02d.;1;tom&jerry@example.org;" % (day.day, day.month)]
        installation = self.install(data=("\r\n".join(lines) + "\r\n").encode("cp1252"))
        program = self.start_due(installation, args="/minimized")
        popups = Popups(self, program)
        popup = popups.wait_faded(1)[0]
        pixels = popups.shot("ampersand_and_no_year", popup)

        # "Tom & Jerry has birthday!": five words, the second the ampersand,
        # and nothing under the baseline between "Tom" and "Jerry" (a
        # mnemonic prefix would take the "&" away and underline the blank
        # after it).
        headline = band(pixels, 0)
        base = baseline(pixels, headline)
        found = words(pixels, range(headline.start, base + 1))
        self.assertEqual(5, len(found), "words of the headline at %s" % found)
        amp_left, amp_right = found[1]
        self.assertGreater(amp_right - amp_left, 3, "the ampersand's width")

        def top(word):
            return min(y for x in range(word[0], word[1] + 1) for y in headline if ink(pixels.at(x, y)))
        self.assertLessEqual(abs(top(found[1]) - top(found[0])), 1, "the ampersand as tall as the T")
        # (The J's hook reaches left under the blank before it.)
        under = [(x, y) for x in range(found[0][1] + 1, found[1][1] + WORD_GAP)
                 for y in range(base + 1, headline.stop) if ink(pixels.at(x, y))]
        self.assertEqual([], under, "ink under the baseline after Tom: an underline")

        # No age line: the date of birth in its band, the address in the
        # date's, nothing below.
        self.assertTrue(words(pixels, band(pixels, 1)), "the date of birth in the age line's place")
        address = band(pixels, 2)
        self.assertTrue(any(pixels.at(x, y) == LINK_COLOUR for x in range(TEXT_LEFT, TEXT_RIGHT) for y in address),
                        "the address in the date line's place")
        self.assertEqual([], words(pixels, range(address.stop, pixels.height)), "nothing below the address")


if __name__ == "__main__":
    main()
