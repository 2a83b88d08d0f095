#include "contact_date.h"

#include "data/calendar.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of count digits at the front of text, which are taken off it;
// -1 when text does not start with that many digits.
int TakeDigits(std::string_view& text, size_t count) {
    if (text.size() < count) return -1;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!IsDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(count);
    return value;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// Month and day as "MMDD" or "MM-DD" (the dash only where dashed is true or
// unknown); -1 values when they are not there.
bool TakeMonthDay(std::string_view& text, int& month, int& day, bool dashed) {
    month = TakeDigits(text, 2);
    if (month < 0) return false;
    if (dashed && !TakeChar(text, '-')) return false;
    day = TakeDigits(text, 2);
    return day >= 0;
}

// What may follow a date: nothing, or a time after "T" (or the space some
// exporters write), which is not looked at.
bool IsDateEnd(std::string_view rest) {
    return rest.empty() || rest.front() == 'T' || rest.front() == 't' || rest.front() == ' ';
}

} // namespace

bool IsBirthDate(const BirthDate& date) {
    // Without a year, 29 February is a birthday like any other.
    const int year = date.year != 0 ? date.year : 2000;
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= DaysInMonth(date.month, year);
}

std::optional<BirthDate> ParseIsoBirthday(std::string_view text, int omitYear) {
    BirthDate date;
    if (text.substr(0, 2) == "--") {
        text.remove_prefix(2);
        const bool dashed = text.size() > 2 && text[2] == '-';
        if (!TakeMonthDay(text, date.month, date.day, dashed) || !IsDateEnd(text)) return std::nullopt;
    } else {
        date.year = TakeDigits(text, 4);
        if (date.year < 0) return std::nullopt;
        const bool dashed = TakeChar(text, '-');
        if (!TakeMonthDay(text, date.month, date.day, dashed) || !IsDateEnd(text)) return std::nullopt;
        if (date.year == omitYear || date.year == kNoYearPlaceholder) date.year = 0;
    }
    if (!IsBirthDate(date)) return std::nullopt;
    return date;
}
