#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar and expands each event's
rule with python3-dateutil; prints JSON: per event its SUMMARY, DTSTART and
the dates it falls on in the years FIRST to LAST. Run by the system's
python3, where Debian's packages live. Exit 77 when they are missing.

Usage: read_calendar.py FILE FIRST LAST
"""
import datetime
import json
import sys

try:
    import icalendar
    from dateutil import rrule
except ImportError as missing:
    print(f"skipped: {missing}", file=sys.stderr)
    sys.exit(77)

path, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())
events = []
for event in calendar.walk("VEVENT"):
    start = event["DTSTART"].dt
    rule = rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=datetime.datetime.combine(start, datetime.time()))
    dates = rule.between(datetime.datetime(first, 1, 1), datetime.datetime(last, 12, 31, 23, 59), inc=True)
    events.append({"summary": str(event["SUMMARY"]), "start": start.isoformat(),
                   "all_day": not isinstance(start, datetime.datetime),
                   "dates": [d.date().isoformat() for d in dates]})
print(json.dumps(events))
