#pragma once
#include <cstdint>

// The list's columns, in the order they are shown.
enum ListColumn : int { ColumnName = 0, ColumnBirthday = 1, ColumnDaysLeft = 2, ColumnAge = 3 };
inline constexpr int kListColumnCount = 4;

// The first run shows the soonest birthdays first.
inline constexpr uint8_t kDefaultSortColumn = ColumnDaysLeft;

// The sort column is kept in 8 bits, however it is given (a stored setting,
// a command-line number): 258 means 2. A number above 3 names no column, and
// then every row compares equal.
inline constexpr uint8_t ToSortColumn(uint32_t number) {
    return static_cast<uint8_t>(number & 0xFFu);
}
