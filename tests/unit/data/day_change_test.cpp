/*
 * Checks when the local date next changes and how long a caller should wait before looking again.
 * The code under test takes its clock as a function from UTC seconds to local time, so Zone
 * objects with fixed switch moments can play any time zone. Expected results are counted by hand
 * and, for NextDateChange, compared with a slow walk through the clock. Outside Windows the C
 * library's own clock is then held against the same zones.
 */
#include "data/day_change.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Zone offsets, moments and waits are in seconds, except where a name ends in Ms.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

// Days since 1970-01-01 of a calendar date and back, the proleptic
// Gregorian calendar worked out by era arithmetic: a second computation,
// independent of the code under test and of the C library.
int64_t DaysFromCivil(int year, int month, int day) {
    // The year is taken to begin in March, which puts the leap day at its very end. January and
    // February therefore belong to the year before.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    // Integer division rounds towards zero; the 399 makes it round down for negative years, so
    // that year -1 falls in era -1 and not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // Counts from 1 March as day 0. The factor 153 / 5 follows the pattern of 31 and 30 day
    // months: 1 January gives (153 * 10 + 2) / 5 = 306.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 1 March of year 0 and 1
    // January 1970.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil. Day 0 becomes 719468, which is era 4 and day 135080 in it, then
// year 369 of the era and day 306 of that year. That is 1 January, and 4 * 400 + 369 + 1 gives
// 1970.
Date CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 does not run ahead into the
    // next year.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March: 0 to 9 are March to December, 10 and 11 are January and February of the
    // following calendar year.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Date{static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

// A time zone of fixed offsets from UTC that switch at given moments.
struct Zone {
    const char* name;
    int64_t offset;                                    // before the first switch
    std::vector<std::pair<int64_t, int64_t>> switches; // (UTC moment, offset from then on)

    // The last switch passed decides, so switches must be in ascending order. A switch already
    // applies at its own second.
    int64_t OffsetAt(int64_t utc) const {
        int64_t current = offset;
        for (const auto& [moment, next] : switches)
            if (utc >= moment) current = next;
        return current;
    }
    // Lets a Zone be passed wherever the code under test expects a clock function.
    LocalTime operator()(int64_t utc) const {
        const int64_t local = utc + OffsetAt(utc);
        // Rounds down before 1970 too: second -1 gives day -1 and second 86399 of it, where plain
        // division would give day 0 and a negative second.
        const int64_t days = local >= 0 ? local / kDay : (local - kDay + 1) / kDay;
        return LocalTime{CivilFromDays(days), static_cast<int32_t>(local - days * kDay)};
    }
};

// The UTC moment of a local date and time read with the given offset.
int64_t At(Date d, int hour, int minute, int second, int64_t offset) {
    // The offset is subtracted, so 23:59:59 with an offset of one hour is 22:59:59 UTC. In an hour
    // that repeats, the offset given decides which of the two passes is meant.
    return DaysFromCivil(d.year, d.month, d.day) * kDay + hour * kHour + minute * 60 + second - offset;
}

const Zone kUtc{"UTC", 0, {}};
// Central Europe in 2024: summer time from 31 March 01:00 UTC (02:00 -> 03:00)
// to 27 October 01:00 UTC (03:00 -> 02:00).
const Zone kBerlin{
    "Berlin", kHour, {{At({2024, 3, 31}, 1, 0, 0, 0), 2 * kHour}, {At({2024, 10, 27}, 1, 0, 0, 0), kHour}}};
// Brazil 2018/19, summer time switched at local midnight: 4 November 00:00
// became 01:00, and 17 February 00:00 went back to 23:00 of the 16th.
const Zone kSaoPaulo{
    "Sao Paulo",
    -3 * kHour,
    {{At({2018, 11, 4}, 3, 0, 0, 0), -2 * kHour}, {At({2019, 2, 17}, 2, 0, 0, 0), -3 * kHour}}};
// The half hour puts the date change at 18:30 UTC, off the full hour.
const Zone kIndia{"India", 5 * kHour + 30 * 60, {}};

std::string Text(const Date& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// The first second after `from` on another date, found second by second
// after a walk in minutes: slow and plain.
int64_t WalkToDateChange(const Zone& zone, int64_t from) {
    // Looks ahead before each step, so it stops within the last minute of the day and then on its
    // last second. With a clock that stays on one date it would not end.
    const Date today = zone(from).date;
    int64_t at = from;
    while (SameDate(zone(at + 60).date, today))
        at += 60;
    while (SameDate(zone(at + 1).date, today))
        ++at;
    return at + 1;
}

TEST(DayChange, NextDateChangeOnOrdinaryAndOddDays) {
    struct Case {
        const char* what;
        // A reference, so the zones have to outlive the cases; all of them are constants at
        // namespace scope.
        const Zone& zone;
        int64_t now;
        int64_t seconds; // until the date changes
        Date next;       // the local date from then on
    };
    // The odd counts follow from the switches. At 02:30 in the first pass of the repeated hour, 30
    // minutes, the second pass and 21 hours remain, 22.5 hours together. In Sao Paulo the clock
    // goes back to 23:00 after 10 seconds and the same date lasts another hour, hence 3610.
    const Case cases[] = {
        {"an ordinary evening", kUtc, At({2024, 6, 10}, 23, 59, 55, 0), 5, {2024, 6, 11}},
        {"just after midnight", kUtc, At({2024, 6, 10}, 0, 0, 0, 0), kDay, {2024, 6, 11}},
        {"the last second of a year", kUtc, At({2024, 12, 31}, 23, 59, 59, 0), 1, {2025, 1, 1}},
        {"28 February of a leap year", kUtc, At({2024, 2, 28}, 12, 0, 0, 0), 12 * kHour, {2024, 2, 29}},
        {"28 February of a common year", kUtc, At({2023, 2, 28}, 12, 0, 0, 0), 12 * kHour, {2023, 3, 1}},
        {"29 February", kUtc, At({2024, 2, 29}, 23, 0, 0, 0), kHour, {2024, 3, 1}},
        {"a half-hour zone", kIndia, At({2024, 6, 10}, 23, 59, 59, kIndia.offset), 1, {2024, 6, 11}},
        {"the eve of a 23-hour day", kBerlin, At({2024, 3, 30}, 23, 59, 59, kHour), 1, {2024, 3, 31}},
        {"a 23-hour day", kBerlin, At({2024, 3, 31}, 0, 0, 30, kHour), 23 * kHour - 30, {2024, 4, 1}},
        {"a 23-hour day, after the switch",
         kBerlin,
         At({2024, 3, 31}, 22, 0, 0, 2 * kHour),
         2 * kHour,
         {2024, 4, 1}},
        {"a 25-hour day", kBerlin, At({2024, 10, 27}, 0, 0, 30, 2 * kHour), 25 * kHour - 30, {2024, 10, 28}},
        {"a 25-hour day, in the hour that repeats",
         kBerlin,
         At({2024, 10, 27}, 2, 30, 0, 2 * kHour),
         22 * kHour + 30 * 60,
         {2024, 10, 28}},
        {"a midnight the clock skips",
         kSaoPaulo,
         At({2018, 11, 3}, 23, 59, 50, -3 * kHour),
         10,
         {2018, 11, 4}},
        {"a midnight that turns back an hour",
         kSaoPaulo,
         At({2019, 2, 16}, 23, 59, 50, -2 * kHour),
         kHour + 10,
         {2019, 2, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " in " + c.zone.name);
        const int64_t change = NextDateChange(c.now, c.zone);
        // The difference is compared first because it reads more easily in a failure than two
        // large moments.
        EXPECT_EQ(change - c.now, c.seconds);
        EXPECT_EQ(Text(c.zone(change).date), Text(c.next));
        EXPECT_EQ(change, WalkToDateChange(c.zone, c.now));
    }
}

TEST(DayChange, NextDateChangeAgreesWithAWalkThroughTheYear) {
    // Moments 7 h 13 min apart reach every hour of the day, the switches' too.
    for (const Zone* zone : {&kBerlin, &kSaoPaulo}) {
        // The first range holds both switches of Sao Paulo, the second both of Berlin. Each zone
        // runs through both, so stretches with a constant offset are covered as well.
        const int64_t from = At({2018, 10, 1}, 0, 0, 0, 0);
        const int64_t to = At({2019, 3, 1}, 0, 0, 0, 0);
        const int64_t first = At({2024, 3, 1}, 0, 0, 0, 0);
        const int64_t last = At({2024, 11, 30}, 0, 0, 0, 0);
        // The step is 433 minutes, which has no common factor with the 1440 of a day, so no UTC
        // time of day comes up twice within a range.
        const int64_t step = 7 * kHour + 13 * 60;
        for (const auto& [begin, end] : {std::pair{from, to}, std::pair{first, last}})
            for (int64_t now = begin; now < end; now += step)
                ASSERT_EQ(NextDateChange(now, *zone), WalkToDateChange(*zone, now))
                    << zone->name << " at " << now;
    }
}

TEST(DayChange, CheckDaySaysWhetherTheShownDayIsOverAndWhenToLookAgain) {
    struct Case {
        const char* what;
        const Zone& zone;
        // The date on display, which may be before or after the one the clock gives.
        Date shown;
        int64_t nowMs;
        bool changed;
        Date today;
        uint32_t waitMs;
    };
    // Adds the milliseconds apart from At, which works in whole seconds.
    const auto ms = [](int64_t seconds, int64_t millis) { return seconds * 1000 + millis; };
    // The wait is the time left plus kPastDateChangeMs, so that the timer fires after the change
    // and not just before it. At 500 ms past midnight 86399500 ms are left, and a margin of 500
    // makes that an even day. A shown date counts as changed when it differs in either direction,
    // so a clock set back over midnight is reported too. At -1 ms, one millisecond of 1969
    // remains.
    const Case cases[] = {
        {"the same day, shortly before midnight",
         kUtc,
         {2024, 6, 10},
         ms(At({2024, 6, 10}, 23, 59, 59, 0), 700),
         false,
         {2024, 6, 10},
         300 + kPastDateChangeMs},
        {"the timer just past midnight",
         kUtc,
         {2024, 6, 10},
         ms(At({2024, 6, 11}, 0, 0, 0, 0), 500),
         true,
         {2024, 6, 11},
         86400000},
        {"a timer that fired early",
         kUtc,
         {2024, 6, 10},
         ms(At({2024, 6, 10}, 23, 59, 59, 0), 990),
         false,
         {2024, 6, 10},
         10 + kPastDateChangeMs},
        {"into 29 February",
         kUtc,
         {2024, 2, 28},
         ms(At({2024, 2, 29}, 0, 0, 0, 0), 500),
         true,
         {2024, 2, 29},
         86400000},
        {"past 28 February of a common year",
         kUtc,
         {2023, 2, 28},
         ms(At({2023, 3, 1}, 0, 0, 0, 0), 500),
         true,
         {2023, 3, 1},
         86400000},
        {"into a new year",
         kUtc,
         {2024, 12, 31},
         ms(At({2025, 1, 1}, 0, 0, 0, 0), 500),
         true,
         {2025, 1, 1},
         86400000},
        {"into a 23-hour day",
         kBerlin,
         {2024, 3, 30},
         ms(At({2024, 3, 31}, 0, 0, 0, kHour), 500),
         true,
         {2024, 3, 31},
         23 * 3600000},
        {"into a 25-hour day",
         kBerlin,
         {2024, 10, 26},
         ms(At({2024, 10, 27}, 0, 0, 0, 2 * kHour), 500),
         true,
         {2024, 10, 27},
         25 * 3600000},
        {"a clock set back over midnight",
         kUtc,
         {2024, 6, 11},
         ms(At({2024, 6, 10}, 23, 50, 0, 0), 0),
         true,
         {2024, 6, 10},
         600000 + kPastDateChangeMs},
        {"a clock set back within the day",
         kUtc,
         {2024, 6, 10},
         ms(At({2024, 6, 10}, 8, 0, 0, 0), 0),
         false,
         {2024, 6, 10},
         16 * 3600000 + kPastDateChangeMs},
        {"a clock set days ahead",
         kUtc,
         {2024, 6, 10},
         ms(At({2024, 6, 20}, 12, 0, 0, 0), 0),
         true,
         {2024, 6, 20},
         12 * 3600000 + kPastDateChangeMs},
        {"another time zone, over midnight",
         kIndia,
         {2024, 6, 10},
         ms(At({2024, 6, 10}, 22, 0, 0, 0), 0),
         true,
         {2024, 6, 11},
         20 * 3600000 + 30 * 60000 + kPastDateChangeMs},
        {"before 1970", kUtc, {1969, 12, 31}, -1, false, {1969, 12, 31}, 1 + kPastDateChangeMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " in " + c.zone.name);
        const DayCheck check = CheckDay(c.shown, c.nowMs, c.zone);
        EXPECT_EQ(check.changed, c.changed);
        EXPECT_EQ(Text(check.today), Text(c.today));
        EXPECT_EQ(check.waitMs, c.waitMs);
    }
}

TEST(DayChange, AClockThatNeverChangesDateIsAskedAgainWithinADay) {
    // Noon of the same date, whatever moment is asked for. The search has to give up by itself
    // here, and the wait falls back to its upper limit.
    const auto stuck = [](int64_t) { return LocalTime{{2024, 6, 10}, 43200}; };
    const DayCheck check = CheckDay({2024, 6, 10}, 0, stuck);
    EXPECT_FALSE(check.changed);
    EXPECT_EQ(check.waitMs, kMaxDayWaitMs);
}

#ifndef _WIN32
// The C library's local clock under time zones given as POSIX rules, which
// need no time zone database.
class LocalClock : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied at once, since a later setenv may overwrite the text that getenv points to. If TZ
        // is not set, m_saved stays empty.
        if (const char* tz = std::getenv("TZ")) m_saved = tz;
    }
    // An unset TZ is removed again and not set to an empty text, which the C library treats
    // differently. The final tzset makes the restored zone take effect for the tests that follow.
    void TearDown() override {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Changing the variable alone may leave the C library on its old rule; tzset makes it read TZ
    // again.
    static void Use(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }

  private:
    std::optional<std::string> m_saved;
};

TEST_F(LocalClock, LocalTimeAtFollowsTheTimeZoneRules) {
    // POSIX counts offsets westwards, so CET-1 is one hour ahead of UTC. Summer time starts on the
    // last Sunday of March at 02:00, the default hour, and ends on the last Sunday of October at
    // 03:00.
    Use("CET-1CEST,M3.5.0,M10.5.0/3");
    for (const Zone* zone : {&kBerlin}) {
        // All moments are in 2024, the one year for which kBerlin has switches. The last one is
        // 02:30 in the second pass of the repeated hour.
        for (const int64_t now :
             {At({2024, 3, 30}, 23, 59, 59, kHour), At({2024, 3, 31}, 0, 0, 30, kHour),
              At({2024, 10, 27}, 0, 0, 30, 2 * kHour), At({2024, 10, 27}, 2, 30, 0, kHour)}) {
            SCOPED_TRACE(now);
            EXPECT_EQ(Text(LocalTimeAt(now).date), Text((*zone)(now).date));
            EXPECT_EQ(LocalTimeAt(now).secondOfDay, (*zone)(now).secondOfDay);
            EXPECT_EQ(NextDateChange(now, LocalTimeAt), NextDateChange(now, *zone));
        }
    }
    // Summer time from the first Sunday of November at midnight.
    Use("<-03>3<-02>,M11.1.0/0,M2.3.0/0");
    // Ten seconds before a midnight that the clock skips: the new date begins at 01:00, so the
    // second of the day there is 3600 and not 0.
    const int64_t eve = At({2018, 11, 3}, 23, 59, 50, -3 * kHour);
    EXPECT_EQ(NextDateChange(eve, LocalTimeAt) - eve, 10);
    EXPECT_EQ(LocalTimeAt(eve + 10).secondOfDay, kHour);
}
#endif

} // namespace
