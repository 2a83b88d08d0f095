#!/usr/bin/python3
"""Exports a data file with fennora-cli and reads the calendar with software
no one here wrote: python3-icalendar parses it, python3-dateutil expands each
event's rule over ten years (every occurrence must fall on the day the list
counts the birthday: 29 February in leap years, 1 March in others), and khal
imports it and lists the same ten years.

Usage: check_calendar.py FENNORA_CLI WORKDIR
Exit 77 (skipped) when a checker is not installed.
"""
import datetime
import os
import shutil
import subprocess
import sys

try:
    import icalendar
    from dateutil import rrule
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

CLI, WORK = sys.argv[1], sys.argv[2]
FIRST, LAST = 2024, 2033
LEAD = 5

# name, day, month, year (0: none), address
PEOPLE = [
    ("Anna Example", 7, 3, 1985, "anna@example.org"),
    ("Lena Leap", 29, 2, 1988, ""),
    ("Zoe Noyear", 29, 2, 0, "zoe@example.org"),
    ("Bert Sample", 25, 12, 0, ""),
    ("Carla, the \\ Test", 28, 2, 1990, ""),
    ("Dora First", 1, 3, 2000, ""),
    ("Emil New Year", 1, 1, 1950, ""),
    ("Frida Eve", 31, 12, 1999, ""),
    ("Jürgen Müller-Lüdenscheidt mit einem Namen, der länger ist als eine Zeile 😀 €", 15, 8, 1970,
     "jürgen@example.de"),
]


def data_file(people, order):
    lines = ["; test data", "[Birthdays]"]
    for key, index in enumerate(order, 10):
        name, day, month, year, email = people[index]
        date = f"{day:02d}.{month:02d}." + (f"{year}" if year else "")
        lines.append(f"{key}={name};{date};0;{email};")
    lines.append("99=No Date;;1;;")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8-sig")


def export(name, order):
    ini = os.path.join(WORK, name + ".ini")
    ics = os.path.join(WORK, name + ".ics")
    with open(ini, "wb") as f:
        f.write(data_file(PEOPLE, order))
    run = subprocess.run([CLI, "--file", ini, "--days", str(LEAD), "export", ics], capture_output=True, text=True)
    assert run.returncode == 0, run
    assert run.stdout == "", run.stdout
    assert run.stderr == "fennora-cli: 1 person has no date that a calendar has and is left out\n", run.stderr
    with open(ics, "rb") as f:
        return ics, f.read()


def counted_day(year, day, month):
    """The day the list counts a birthday on in year: the program's own rule."""
    if (month, day) == (2, 29) and year % 4 != 0:
        return datetime.date(year, 3, 1)
    return datetime.date(year, month, day)


def check_bytes(raw):
    assert raw.endswith(b"\r\n")
    for line in raw[:-2].split(b"\r\n"):
        assert b"\r" not in line and b"\n" not in line, line
        assert len(line) <= 75, (len(line), line)
        line.decode("utf-8")  # a cut character would not decode


def check_events(raw):
    calendar = icalendar.Calendar.from_ical(raw)
    events = list(calendar.walk("VEVENT"))
    assert len(events) == len(PEOPLE), len(events)
    uids = {}
    for event, (name, day, month, year, email) in zip(events, PEOPLE):
        summary = str(event["SUMMARY"])
        assert summary == (f"{name} ({year})" if year else name), summary
        start = event["DTSTART"].dt
        assert isinstance(start, datetime.date) and not isinstance(start, datetime.datetime), start
        if year:
            assert start == datetime.date(year, month, day), start
            assert "X-FENNORA-NO-YEAR" not in event
        else:
            assert start.year >= 1972 and start.year % 4 == 0 and (start.month, start.day) == (month, day), start
            assert str(event["X-FENNORA-NO-YEAR"]) == "TRUE"
        assert str(event["TRANSP"]) == "TRANSPARENT"
        assert "DTSTAMP" in event
        alarms = list(event.walk("VALARM"))
        assert len(alarms) == 1
        assert alarms[0]["TRIGGER"].dt == datetime.timedelta(days=-LEAD), alarms[0]["TRIGGER"].dt
        assert str(alarms[0]["ACTION"]) == "DISPLAY"
        assert name in str(alarms[0]["DESCRIPTION"])

        rule = rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
        got = [d.date() for d in rule.between(datetime.datetime(FIRST, 1, 1), datetime.datetime(LAST, 12, 31, 23, 59), inc=True)]
        expected = [counted_day(y, day, month) for y in range(FIRST, LAST + 1)]
        assert got == expected, (name, got, expected)
        uids[str(event["UID"])] = name
    assert len(uids) == len(PEOPLE)
    return {name: uid for uid, name in uids.items()}


def check_khal(ics):
    khal = shutil.which("khal")
    if not khal:
        print("skipped: khal is not installed")
        sys.exit(77)
    home = os.path.join(WORK, "khal")
    os.makedirs(os.path.join(home, "calendar"), exist_ok=True)
    config = os.path.join(home, "config")
    with open(config, "w") as f:
        f.write(f"""[calendars]
[[birthdays]]
path = {home}/calendar
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
default_timezone = UTC
local_timezone = UTC
[sqlite]
path = {home}/khal.db
""")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home)
    run = subprocess.run([khal, "-c", config, "import", "--batch", "-a", "birthdays", ics],
                         capture_output=True, text=True, env=env)
    assert run.returncode == 0 and "error" not in run.stderr.lower() and "warning" not in run.stderr.lower(), run
    days = (datetime.date(LAST, 12, 31) - datetime.date(FIRST, 1, 1)).days + 1
    run = subprocess.run([khal, "-c", config, "list", "--day-format", "", "--format", "{start-date}|{title}",
                          f"{FIRST}-01-01", f"{days}d"], capture_output=True, text=True, env=env)
    assert run.returncode == 0, run
    got = sorted(line for line in run.stdout.splitlines() if line)
    expected = sorted(f"{counted_day(y, day, month).isoformat()}|{name}" + (f" ({year})" if year else "")
                      for name, day, month, year, _ in PEOPLE for y in range(FIRST, LAST + 1))
    assert got == expected, "\n".join(sorted(set(got) ^ set(expected)))


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    ics, raw = export("first", list(range(len(PEOPLE))))
    check_bytes(raw)
    uids = check_events(raw)
    # Another export, people in another order under other numbers: the same
    # UIDs, so that a calendar updates its events instead of adding more.
    order = list(reversed(range(len(PEOPLE))))
    _, again = export("again", order)
    events = list(icalendar.Calendar.from_ical(again).walk("VEVENT"))
    for event, index in zip(events, order):
        assert str(event["UID"]) == uids[PEOPLE[index][0]], PEOPLE[index][0]
    check_khal(ics)
    print("calendar read by icalendar, expanded by dateutil and imported by khal: all occurrences as counted")


if __name__ == "__main__":
    main()
