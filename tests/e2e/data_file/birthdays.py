"""Data files as today's editors save them, and the rows the list shows for
them: names beyond the ANSI code page, a birthday without a year, a date in
full-width digits."""

from fennora_e2e.fixtures import MONTHS, Person, born_in, row_texts

FULL_WIDTH_DIGITS = str.maketrans("0123456789", "".join(chr(0xFF10 + d) for d in range(10)))


class YearlessPerson:
    """A record with a day and a month but no year: "07.03." in the file."""

    def __init__(self, name, day, male, email=""):
        self.name = name
        self.day = day  # a date whose year is ignored
        self.male = male
        self.email = email

    def line(self, number):
        return "%s=%s;%s;%s;%s;" % (number, self.name, self.day.strftime("%d.%m."), "1" if self.male else "0",
                                    self.email)


class FullWidthPerson(Person):
    """A record whose date is typed in full-width digits, as a CJK keyboard
    types them."""

    def line(self, number):
        date = self.born.strftime("%d.%m.%Y").translate(FULL_WIDTH_DIGITS)
        return "%s=%s;%s;%s;%s;" % (number, self.name, date, "1" if self.male else "0", self.email)


def people(today):
    """Names no 8-bit code page holds together, none of them due within the
    default lead time, at distinct distances so that the list's order is
    plain."""
    return [
        Person("J\u00fcrgen M\u00fcller", born_in(today, 10, 1961), True, "j\u00fcrgen@example.de"),
        Person("\u0141ucja W\u0105s", born_in(today, 20, 1984), False),
        Person("\u5c71\u7530 \u82b1\u5b50", born_in(today, 30, 1992), False),
        Person("\u0395\u03bb\u03ad\u03bd\u03b7 \U0001F382", born_in(today, 40, 1975), False),
        YearlessPerson("Tom & Jerry", born_in(today, 50, 2000), True),
        FullWidthPerson("\uff2b\uff45\uff4e\uff4a\uff49", born_in(today, 60, 1985), True),
        Person("Dan Nodate", None, True),
    ]


def expected_row(person, today, short=False):
    """The list row of a person, worked out with the standard library's
    calendar."""
    if isinstance(person, YearlessPerson):
        name, _, days, _ = row_texts(Person(person.name, person.day, person.male), today, short)
        day = person.day
        date = "%02d.%02d." % (day.day, day.month) if short else "%d %s" % (day.day, MONTHS[day.month - 1])
        return (name, date, days, "-")
    return row_texts(person, today, short)


def text(people_list, line_end="\r\n"):
    """The file's text: a comment first (a mark read as text would turn it
    into a record), a section, the records."""
    lines = ["; birthdays", "[Birthdays]"] + [p.line(n) for n, p in enumerate(people_list, start=1)]
    return line_end.join(lines) + line_end


def in_list_order(rows):
    """Rows by Days Left ascending, the default order ("-" counts as 0)."""
    return sorted(rows, key=lambda r: int(r[2]) if r[2] != "-" else 0)

