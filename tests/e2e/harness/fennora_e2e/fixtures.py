"""Data files for the scenarios, built relative to the day the test runs."""

import datetime


class Person:
    """One record line: born is a date, or None for a record without a date."""

    def __init__(self, name, born, male, email=""):
        self.name = name
        self.born = born
        self.male = male
        self.email = email

    def line(self, number):
        date = self.born.strftime("%d.%m.%Y") if self.born else ""
        return "%s=%s;%s;%s;%s;" % (number, self.name, date, "1" if self.male else "0", self.email)


def born_in(today, days, year):
    """A date of birth in `year` whose birthday lies `days` days from today
    (negative: that many days ago), moved off 29 February."""
    day = today + datetime.timedelta(days=days)
    if (day.month, day.day) == (2, 29):
        day += datetime.timedelta(days=1)
    return datetime.date(year, day.month, day.day)


def _same_day_pair(today, days):
    """Two people born on the same day of two months four months apart, the
    earlier month with the later year: long dates (day and year digits) and
    short dates (day, month and year digits) sort them the opposite way."""
    first = today + datetime.timedelta(days=days)
    if first.day > 28:
        return None
    second_month = (first.month + 3) % 12 + 1
    months = sorted([first.month, second_month])
    return [
        Person("Gina Sameday", datetime.date(1994, months[0], first.day), False),
        Person("Hugo Sameday", datetime.date(1966, months[1], first.day), True),
    ]


def everyday_people(today):
    """People whose birthdays are all further away than the default lead time,
    so that no reminder covers the window. Every column sorts them without
    ties, in both date styles: names differ, years of birth differ (so ages and
    the digit runs of the dates differ), and the distances differ."""
    base = [
        Person("Alice Example", born_in(today, 12, 1985), False, "alice@example.com"),
        Person("bob", born_in(today, 45, 1990), True),
        Person("\u00c9mile Zo\u00eb", born_in(today, 100, 1972), True),
        Person("Carla Yesterday", born_in(today, -1, 2001), False),
        Person("Dan Nodate", None, True),
        Person("Eve Later", born_in(today, 200, 1960), False, "eve@example.org"),
        Person("frank", born_in(today, 300, 1979), True),
    ]
    for days in range(20, 80):
        pair = _same_day_pair(today, days)
        if pair and _sorts_without_ties(base + pair, today):
            return base + pair
    raise AssertionError("no tie-free fixture for %s" % today)


def _digit_value(text):
    digits = "".join(c for c in text if c.isdigit())
    return int(digits) if digits else 0


def _sorts_without_ties(people, today):
    for short in (False, True):
        rows = [row_texts(p, today, short) for p in people]
        if len({r[0].lower() for r in rows}) != len(rows):
            return False
        for column in (1, 2, 3):
            if len({_digit_value(r[column]) for r in rows}) != len(rows):
                return False
    return True


def data_file(people, codepage=1252, line_end="\r\n"):
    """The bytes of a data file holding the people, with the comment, section
    and malformed lines a hand-edited file has."""
    lines = ["; birthdays", "[Birthdays]"]
    for number, person in enumerate(people, start=1):
        lines.append(person.line(number))
        if number == 2:
            lines.append("not a record")
            lines.append("9=Too Short;01.01.1990")
    return (line_end.join(lines) + line_end).encode("cp%d" % codepage)


MONTHS = ("January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December")


def row_texts(person, today, short):
    """The list row of a person on a day, worked out with the calendar of the
    standard library (the people here are never born on 29 February)."""
    born = person.born
    if born is None:
        return (person.name, "-", "-", "-")
    birthday = born.replace(year=today.year)
    if birthday < today:
        birthday = birthday.replace(year=today.year + 1)
    age = today.year - born.year - (1 if (born.month, born.day) > (today.month, today.day) else 0)
    if short:
        date = "%02d.%02d.%d" % (born.day, born.month, born.year)
    else:
        date = "%d %s %d" % (born.day, MONTHS[born.month - 1], born.year)
    return (person.name, date, str((birthday - today).days), str(age))
