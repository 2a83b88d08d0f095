#pragma once
#include <string>

// A calendar date; month 1-12.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The local date of the system clock now.
Date LocalToday();

// 1: (month, day) already past this year, 0: today, -1: still to come.
int CompareWithToday(const Date& today, int month, int day);
int GetDayOfYear(int day, int month, int year);
int GetDaysLeftInYear(const Date& today);
std::u16string GetDaysLeft(const Date& today, int day, int month);
std::u16string GetAge(const Date& today, int day, int month, int year);
// Short "07.03.1985" or long "7 March 1985".
std::u16string FormatDate(int day, int month, int year, bool shortStyle);
