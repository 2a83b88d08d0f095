#pragma once
#include <optional>
#include <string_view>

// A birthday read from a contacts file; year 0 when it has none.
struct BirthDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// True when (day, month) exists in year as the data file's calendar counts
// it; a date without a year (0) may fall on 29 February.
bool IsBirthDate(const BirthDate& date);

// The apple placeholder for "no year": a year of 1604.
inline constexpr int kNoYearPlaceholder = 1604;

// An ISO 8601 birthday as contacts files write it: "1985-03-07",
// "19850307", a date-time of either ("1985-03-07T10:00:00Z", whose date
// part counts as it stands: no time zone is applied), "--0307" and
// "--03-07" without a year. A year equal to omitYear (the vCard parameter
// X-APPLE-OMIT-YEAR) or to 1604 means no year. Nothing for any other text
// or a date that does not exist.
std::optional<BirthDate> ParseIsoBirthday(std::string_view text, int omitYear = kNoYearPlaceholder);
