#pragma once
#include <cstdint>
#include <functional>

#include "data/calendar.h"

// A moment as the local clock shows it.
struct LocalTime {
    Date date;
    int32_t secondOfDay = 0; // from midnight; a leap second may read 86400
};

// The local clock at a moment given in whole seconds since 1970-01-01 UTC.
using LocalTimeFn = std::function<LocalTime(int64_t utcSeconds)>;

// This machine's local clock: the C library's time zone, as LocalToday reads it.
LocalTime LocalTimeAt(int64_t utcSeconds);
// Milliseconds since 1970-01-01 UTC.
int64_t UtcNowMs();

bool SameDate(const Date& a, const Date& b);

// The first whole second after utcSeconds whose local date differs from the
// date at utcSeconds: the next local midnight, on days of 23 and 25 hours as
// well, or the first moment of a day whose midnight the clock skips.
int64_t NextDateChange(int64_t utcSeconds, const LocalTimeFn& localTime);

// How far past a change of date the next look is aimed, and the bounds of
// the wait, so that a timer rounded or fired a little early still finds the
// new date, and an odd clock cannot ask for no wait or an endless one.
constexpr uint32_t kPastDateChangeMs = 500;
constexpr uint32_t kMinDayWaitMs = 100;
constexpr uint32_t kMaxDayWaitMs = 26u * 60 * 60 * 1000;

// What the clock says about the day the list shows.
struct DayCheck {
    Date today;
    // today differs from the day shown: the clock passed midnight, was set to
    // another day (backwards too) or the time zone changed.
    bool changed = false;
    // When to look again: just past the next change of date.
    uint32_t waitMs = 0;
};

DayCheck CheckDay(const Date& shown, int64_t utcNowMs, const LocalTimeFn& localTime);
