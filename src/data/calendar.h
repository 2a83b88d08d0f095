#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/decimal.h"

// A calendar date; month 1-12.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The local date of the system clock now.
Date LocalToday();

// Year divisible by 4; there is no century rule, so 2100 is a leap year.
bool IsLeapYear(int64_t year);
// Days of month in year; 0 for a month outside 1-12.
int DaysInMonth(int month, int64_t year);

// Every function below takes today as a calendar date. The birthday's day,
// month and year are taken as read from the file, unchecked: the arithmetic
// is 64-bit so that no value overflows, and months outside 1-12 add no
// month lengths of their own.

// 1: (month, day) already past this year, 0: today, -1: still to come.
int CompareWithToday(const Date& today, int month, int day);
int64_t GetDayOfYear(int day, int month, int64_t year);
int GetDaysLeftInYear(const Date& today);
int64_t DaysLeft(const Date& today, int day, int month);
int64_t Age(const Date& today, int day, int month, int year);

std::u16string GetDaysLeft(const Date& today, int day, int month);
std::u16string GetAge(const Date& today, int day, int month, int year);
// Short "07.03.1985" or long "7 March 1985"; a year of 0 (a birthday known
// without its year) is left out: "07.03." or "7 March".
std::u16string FormatDate(int day, int month, int year, bool shortStyle);
// The English name of month 1-12 as long dates write it ("March"); null
// for any other month.
const char* MonthName(int month);

// The longest date text: three numbers of at most 20 characters and two
// separators; a month's name is shorter than its number can be.
constexpr size_t kDateTextMax = 3 * DecimalTextMax(2) + 2;

// The date text written at out, which has room for kDateTextMax characters,
// in UTF-16 or, for the console, in ASCII; returns the end of the text.
char* WriteDate(char* out, int day, int month, int year, bool shortStyle);
char16_t* WriteDate(char16_t* out, int day, int month, int year, bool shortStyle);
