#include "data/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_codecs.h"

namespace {

std::string Name(const Date& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// A birthday's Days Left and Age texts on a day.
struct DaysAndAge {
    Date today;
    int day, month, year;
    const char16_t* daysLeft;
    const char16_t* age;
};

void ExpectDaysAndAge(const DaysAndAge& c) {
    SCOPED_TRACE(Name(c.today) + " birthday " + std::to_string(c.day) + "." + std::to_string(c.month) + "." +
                 std::to_string(c.year));
    EXPECT_EQ(GetDaysLeft(c.today, c.day, c.month), c.daysLeft);
    EXPECT_EQ(GetAge(c.today, c.day, c.month, c.year), c.age);
}

TEST(Calendar, DaysLeftAndAgeOfKnownDays) {
    const Date june10{2024, 6, 10};
    const Date dec1{2023, 12, 1};
    const DaysAndAge cases[] = {
        {june10, 10, 6, 1990, u"0", u"34"},
        {june10, 11, 6, 1990, u"1", u"33"},
        {june10, 9, 6, 1990, u"364", u"34"},
        {june10, 1, 3, 1990, u"264", u"34"}, // 2025 is no leap year
        {june10, 31, 12, 2000, u"204", u"23"},
        {june10, 29, 2, 2000, u"264", u"24"},
        {dec1, 1, 3, 1980, u"91", u"43"}, // to 1 March 2024, a leap year
        {dec1, 28, 2, 1980, u"89", u"43"},
        {dec1, 15, 1, 1980, u"45", u"43"},
        {{2024, 3, 5}, 7, 3, 1985, u"2", u"38"},
        // 29 February in other years: the day after 28 February.
        {{2023, 2, 28}, 29, 2, 2000, u"1", u"22"},
        {{2023, 3, 1}, 29, 2, 2000, u"365", u"23"}, // past: to 29 February 2024
        {{2024, 2, 29}, 29, 2, 2000, u"0", u"24"},
        {{2024, 3, 1}, 29, 2, 2000, u"365", u"24"}, // to 1 March 2025
        {{2021, 3, 1}, 29, 2, 2000, u"365", u"21"}, // 2022 not leap: to its 1 March
        // 2100 is a leap year here.
        {{2100, 2, 28}, 29, 2, 2000, u"1", u"99"},
        {{2100, 3, 1}, 1, 3, 2000, u"0", u"100"},
        {{2099, 12, 31}, 1, 3, 2000, u"61", u"99"},
        {{2100, 12, 31}, 31, 12, 2000, u"0", u"100"},
        {{2100, 12, 31}, 1, 1, 2000, u"1", u"100"},
        {{2024, 12, 31}, 1, 1, 2000, u"1", u"24"},
        {{2024, 1, 1}, 31, 12, 2000, u"365", u"23"},
        // A year of 0 and a year in the future.
        {june10, 1, 1, 0, u"205", u"2024"},
        {june10, 1, 12, 0, u"174", u"2023"},
        {june10, 1, 1, 2030, u"205", u"-6"},
    };
    for (const DaysAndAge& c : cases)
        ExpectDaysAndAge(c);
}

// A second computation: walk the calendar day by day from today to the
// birthday, where a day past the end of its month rolls into the next one.
Date NextDay(Date d) {
    if (++d.day > DaysInMonth(d.month, d.year)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

Date RollOver(Date d) {
    while (d.day > DaysInMonth(d.month, d.year)) {
        d.day -= DaysInMonth(d.month, d.year);
        d.month = d.month == 12 ? 1 : d.month + 1;
    }
    return d;
}

bool SameDay(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

int WalkDaysLeft(const Date& today, int day, int month) {
    const bool thisYear = month > today.month || (month == today.month && day >= today.day);
    const Date target = RollOver(Date{thisYear ? today.year : today.year + 1, month, day});
    int count = 0;
    for (Date d = today; !SameDay(d, target); d = NextDay(d))
        ++count;
    return count;
}

TEST(Calendar, DaysLeftAgreesWithAWalkThroughTheCalendar) {
    std::vector<Date> todays;
    for (int year : {2023, 2024, 2099, 2100, 2101}) {
        for (int month = 1; month <= 12; ++month) {
            todays.push_back({year, month, 1});
            todays.push_back({year, month, DaysInMonth(month, year)});
        }
        todays.push_back({year, 2, 28});
        todays.push_back({year, 6, 15});
    }
    for (const Date& today : todays) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(month, 2024); ++day) {
                const int64_t expected = WalkDaysLeft(today, day, month);
                ASSERT_EQ(DaysLeft(today, day, month), expected)
                    << Name(today) << " birthday " << day << "." << month;
            }
        }
    }
}

TEST(Calendar, AgeRisesOnTheDayTheBirthdayIsPast) {
    // Walk two years of todays: the age rises exactly when the birthday is
    // today, or on 1 March for 29 February in a year without that day.
    for (const auto& [day, month] : {std::pair{29, 2}, std::pair{1, 3}, std::pair{31, 12}, std::pair{1, 1}}) {
        Date today{2022, 12, 30};
        int64_t age = Age(today, day, month, 1990);
        for (int i = 0; i < 800; ++i) {
            const Date next = NextDay(today);
            const int64_t nextAge = Age(next, day, month, 1990);
            const bool birthday = SameDay(next, RollOver(Date{next.year, month, day}));
            SCOPED_TRACE(Name(next) + " birthday " + std::to_string(day) + "." + std::to_string(month));
            EXPECT_EQ(nextAge - age, birthday ? 1 : 0);
            EXPECT_EQ(DaysLeft(next, day, month) == 0,
                      birthday && SameDay(Date{next.year, month, day}, next));
            today = next;
            age = nextAge;
        }
    }
}

TEST(Calendar, DayOfYearAndDaysLeftInYear) {
    EXPECT_EQ(GetDayOfYear(1, 1, 2023), 1);
    EXPECT_EQ(GetDayOfYear(31, 12, 2023), 365);
    EXPECT_EQ(GetDayOfYear(31, 12, 2024), 366);
    EXPECT_EQ(GetDayOfYear(29, 2, 2023), 60); // the same day as 1 March
    EXPECT_EQ(GetDayOfYear(1, 3, 2023), 60);
    EXPECT_EQ(GetDayOfYear(1, 3, 2100), 61);
    EXPECT_EQ(GetDaysLeftInYear({2024, 6, 10}), 204);
    EXPECT_EQ(GetDaysLeftInYear({2023, 12, 31}), 0);
    EXPECT_EQ(GetDaysLeftInYear({2100, 1, 1}), 365);
    EXPECT_EQ(CompareWithToday({2024, 6, 10}, 6, 9), 1);
    EXPECT_EQ(CompareWithToday({2024, 6, 10}, 6, 10), 0);
    EXPECT_EQ(CompareWithToday({2024, 6, 10}, 7, 1), -1);
    EXPECT_EQ(CompareWithToday({2024, 6, 10}, 5, 31), 1);
}

TEST(Calendar, DateTexts) {
    struct Case {
        int day, month, year;
        const char16_t* shortText;
        const char16_t* longText;
    };
    const Case cases[] = {
        {7, 3, 1985, u"07.03.1985", u"7 March 1985"},
        {25, 12, 1960, u"25.12.1960", u"25 December 1960"},
        // Year 0: a birthday known without its year.
        {1, 1, 0, u"01.01.", u"1 January"},
        {7, 3, 0, u"07.03.", u"7 March"},
        {7, 13, 0, u"07.13.", u"7 13"},
        {29, 2, 2100, u"29.02.2100", u"29 February 2100"},
        {31, 9, 12, u"31.09.12", u"31 September 12"},
        {-5, 7, -999, u"-05.07.-999", u"-5 July -999"},
        {99, 11, 9999, u"99.11.9999", u"99 November 9999"},
        // Months without a name are written as numbers.
        {7, 13, 1985, u"07.13.1985", u"7 13 1985"},
        {7, -2, 1985, u"07.-02.1985", u"7 -2 1985"},
        {7, 99, 1985, u"07.99.1985", u"7 99 1985"},
        {INT32_MIN, INT32_MAX, INT32_MIN, u"-2147483648.2147483647.-2147483648",
         u"-2147483648 2147483647 -2147483648"},
        {INT32_MIN, INT32_MIN, INT32_MIN, u"-2147483648.-2147483648.-2147483648",
         u"-2147483648 -2147483648 -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.longText));
        EXPECT_EQ(FormatDate(c.day, c.month, c.year, true), c.shortText);
        EXPECT_EQ(FormatDate(c.day, c.month, c.year, false), c.longText);
    }
    // The console's ASCII texts are the same, each written into room of
    // exactly kDateTextMax characters.
    for (const Case& c : cases) {
        for (bool shortStyle : {true, false}) {
            std::vector<char> room(kDateTextMax);
            const char* const begin = room.data();
            const char* const end = WriteDate(room.data(), c.day, c.month, c.year, shortStyle);
            EXPECT_EQ(std::string(begin, end), Utf16ToUtf8(shortStyle ? c.shortText : c.longText));
        }
    }
    const char16_t* names[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                               u"July",    u"August",   u"September", u"October", u"November", u"December"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(FormatDate(1, month, 2000, false), u"1 " + std::u16string(names[month - 1]) + u" 2000");
}

TEST(Calendar, OddValuesStayInsideTheTables) {
    const Date june10{2024, 6, 10};
    const DaysAndAge cases[] = {
        // A month past December counts all twelve months: still to come.
        {june10, 7, 13, 1985, u"211", u"38"},
        {june10, 1, 99, 1985, u"205", u"38"},
        // A month before January counts none: already past.
        {june10, 7, -2, 1985, u"211", u"39"},
        {june10, 5, 0, 1985, u"209", u"39"},
        // Days beyond the month enter the arithmetic.
        {june10, 31, 2, 1985, u"266", u"39"},
        {june10, 99, 6, 1985, u"89", u"38"},
        {june10, -9, 6, 1985, u"346", u"39"},
        // 32-bit extremes do not overflow.
        {june10, INT32_MAX, 12, INT32_MIN, u"2147483820", u"2147485671"},
        {june10, INT32_MIN, 1, INT32_MAX, u"-2147483444", u"-2147481623"},
    };
    for (const DaysAndAge& c : cases)
        ExpectDaysAndAge(c);
}

TEST(Calendar, LocalTodayIsACalendarDate) {
    const Date today = LocalToday();
    EXPECT_GE(today.year, 2020);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, DaysInMonth(today.month, today.year));
}

} // namespace
