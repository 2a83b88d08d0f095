/*
 * Does the birthday arithmetic and writes dates as text. Days left and age both rest on
 * CompareWithToday, which tells whether the birthday has passed this year; distances are then
 * differences between day-of-year ordinals. Date text comes from one template for both character
 * types, and the string-returning functions wrap the numeric and buffer-writing ones.
 */
#include "data/calendar.h"

#include <array>
#include <ctime>

#include "data/decimal.h"
#include "data/text_room.h"

namespace {

// February has its common-year length; code using this table adds the leap day itself.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The days of a common year before the first of each month, and after all
// twelve.
constexpr std::array<int, 13> DaysBeforeMonths() {
    std::array<int, 13> days{};
    // Each entry adds one month to the running sum: 0, 31, 59 and so on up to 365 at index 12.
    for (size_t m = 0; m < 12; ++m)
        days[m + 1] = days[m] + kMonthLengths[m];
    return days;
}
constexpr std::array<int, 13> kDaysBeforeMonth = DaysBeforeMonths();

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
// The longest name, where kDateTextMax counts a number.
static_assert(sizeof "September" - 1 <= DecimalTextMax(1) && DecimalTextMax(1) <= DecimalTextMax(2));

bool IsCalendarMonth(int month) {
    return month >= 1 && month <= 12;
}

} // namespace

const char* MonthName(int month) {
    return IsCalendarMonth(month) ? kMonthNames[month - 1] : nullptr;
}

Date LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The two platform functions take the same arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool IsLeapYear(int64_t year) {
    return year % 4 == 0;
}

int DaysInMonth(int month, int64_t year) {
    // Must come before the table lookup, which would otherwise be indexed out of bounds.
    if (!IsCalendarMonth(month)) return 0;
    return kMonthLengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int CompareWithToday(const Date& today, int month, int day) {
    // The month decides first; days matter only within the same month. A 29 February birthday is
    // thus still to come on 28 February and past on 1 March, in any year.
    if (today.month != month) return today.month > month ? 1 : -1;
    if (today.day != day) return today.day > day ? 1 : -1;
    return 0;
}

// Months below 1 add no days and those above 12 add 365, so the table index stays within 0 to 12.
// For 7 March the result is 7 + 59 = 66, or 67 in a leap year.
int64_t GetDayOfYear(int day, int month, int64_t year) {
    // A month past December counts all twelve months before it.
    int64_t ordinal = int64_t{day} + kDaysBeforeMonth[month < 1    ? 0
                                                      : month > 13 ? 12
                                                                   : static_cast<size_t>(month - 1)];
    if (month >= 3 && IsLeapYear(year)) ++ordinal;
    return ordinal;
}

int GetDaysLeftInYear(const Date& today) {
    return (IsLeapYear(today.year) ? 366 : 365) -
           static_cast<int>(GetDayOfYear(today.day, today.month, today.year));
}

// From 30 December 2023 to 2 January, 365 - 364 = 1 day is left in the year, plus ordinal 2 makes
// 3.
int64_t DaysLeft(const Date& today, int day, int month) {
    switch (CompareWithToday(today, month, day)) {
    case 0:
        return 0;
    case -1:
        return GetDayOfYear(day, month, today.year) - GetDayOfYear(today.day, today.month, today.year);
    default:
        // Next year's leap status decides whether a birthday from March on
        // gets the extra day.
        return GetDaysLeftInYear(today) + GetDayOfYear(day, month, int64_t{today.year} + 1);
    }
}

int64_t Age(const Date& today, int day, int month, int year) {
    int64_t age = int64_t{today.year} - year;
    // Until the birthday comes round, the year difference is one too high: born 7 March 1985, on 6
    // March 2024 the age is 39 - 1 = 38.
    return CompareWithToday(today, month, day) == -1 ? age - 1 : age;
}

namespace {

// Writes no terminating zero; the returned end is the only mark of the text's length.
template <class Char> Char* WriteDateTo(Char* out, int day, int month, int year, bool shortStyle) {
    // A birthday known without its year (year 0) is written without one.
    if (shortStyle) {
        out = WriteDecimal(out, day, 2);
        *out++ = Char('.');
        out = WriteDecimal(out, month, 2);
        *out++ = Char('.');
        // Without a year the text keeps its second period, as in "07.03.".
        return year != 0 ? WriteDecimal(out, year) : out;
    }
    out = WriteDecimal(out, day);
    *out++ = Char(' ');
    // A month without a name is written as its number.
    if (IsCalendarMonth(month)) {
        // The names are plain ASCII, so converting each char on its own is also correct for
        // UTF-16.
        for (const char* c = kMonthNames[month - 1]; *c; ++c)
            *out++ = Char(*c);
    } else {
        out = WriteDecimal(out, month);
    }
    if (year != 0) {
        *out++ = Char(' ');
        out = WriteDecimal(out, year);
    }
    return out;
}

} // namespace

char* WriteDate(char* out, int day, int month, int year, bool shortStyle) {
    return WriteDateTo(out, day, month, year, shortStyle);
}

char16_t* WriteDate(char16_t* out, int day, int month, int year, bool shortStyle) {
    return WriteDateTo(out, day, month, year, shortStyle);
}

std::u16string GetDaysLeft(const Date& today, int day, int month) {
    std::u16string text;
    AppendDecimal(text, DaysLeft(today, day, month));
    return text;
}

std::u16string GetAge(const Date& today, int day, int month, int year) {
    std::u16string text;
    AppendDecimal(text, Age(today, day, month, year));
    return text;
}

std::u16string FormatDate(int day, int month, int year, bool shortStyle) {
    std::u16string text;
    AppendWritten(text, kDateTextMax,
                  [&](char16_t* at) { return WriteDate(at, day, month, year, shortStyle); });
    return text;
}
