#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/calendar.h"
#include "data/item.h"
#include "data/list_columns.h"

// The four cells of one list row, exactly as the list shows them.
struct RowTexts {
    std::u16string name;
    std::u16string birthday;
    std::u16string daysLeft;
    std::u16string age;

    const std::u16string& Column(int column) const; // any column outside the list is empty
};

// A record has a date when it has a day and a month; a dated record whose
// year is 0 is a birthday known without its year, which has no age.
inline bool HasDate(const CItem& item) {
    return item.m_nDay != 0 && item.m_nMonth != 0;
}
inline bool HasBirthYear(const CItem& item) {
    return item.m_nYear != 0;
}

// Name, the date of birth, the days to the next birthday and the age; "-"
// for each of the last three without a date, and for the age without a year.
RowTexts MakeRowTexts(const CItem& item, const Date& today, bool shortDates);
// The same into texts whose storage is reused.
void MakeRowTexts(const CItem& item, const Date& today, bool shortDates, RowTexts& texts);

// The text of the Birthday, Days Left or Age column appended to out, in
// UTF-16 or, for the console, in ASCII; nothing for another column.
void AppendCellText(std::u16string& out, const CItem& item, const Date& today, bool shortDates, int column);
void AppendCellText(std::string& out, const CItem& item, const Date& today, bool shortDates, int column);

// The number the Days Left or Age cell shows; false when it shows "-", and
// for every other column.
bool CellNumber(const CItem& item, const Date& today, int column, int64_t& number);

// The longest text of those three columns: a date's.
constexpr size_t kCellTextMax = kDateTextMax;
static_assert(DecimalTextMax(1) <= kCellTextMax);

// The same text written at out, which has room for kCellTextMax characters;
// returns the end of the text.
char* WriteCellText(char* out, const CItem& item, const Date& today, bool shortDates, int column);
char16_t* WriteCellText(char16_t* out, const CItem& item, const Date& today, bool shortDates, int column);

// Copies text into a caller's buffer of capacity code units, cut to fit and
// always terminated; returns the units copied. A buffer of no capacity gets
// nothing.
size_t CopyCellText(std::u16string_view text, char16_t* buffer, size_t capacity);
