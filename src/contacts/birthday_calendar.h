#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/item.h"

// The first year of the events of birthdays known without a year: a leap
// year, so that 29 February is a day of it.
inline constexpr int kNoYearStart = 1972;

// An iCalendar file (RFC 5545) with one all-day yearly event per person:
// CRLF line ends, lines folded at 75 bytes (never inside a character), text
// escaped. Each event has a UID that stays the same from export to export
// for the same person (see BirthdayUid), DTSTAMP (stamp, seconds since 1970
// UTC), DTSTART on the date of birth, SUMMARY with the name and the year of
// birth when known, TRANSP:TRANSPARENT and an alarm leadDays days before.
// A birthday on 29 February comes on the 60th day of each year: 29 February
// in leap years, 1 March in others, the day the list counts it. A birthday
// without a year starts in kNoYearStart and is marked X-FENNORA-NO-YEAR.
// People without a date a calendar has are left out and counted in leftOut.
std::string WriteBirthdayCalendar(const std::vector<CItem>& people, int leadDays, int64_t stamp,
                                  size_t& leftOut);

// What stays the same for a person from export to export: the address in
// small letters, or, without one, the name and the birthday.
std::string BirthdayUid(const CItem& person);

// "YYYYMMDDTHHMMSSZ" for seconds since 1970 UTC.
std::string UtcStamp(int64_t seconds);
