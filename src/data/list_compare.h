#pragma once
#include <cstdint>
#include <string_view>

enum SortKind : int { SortKindNumber = 1, SortKindText = 2 };

// Kind 2 for the Name column, kind 1 for every other column.
int SortKindForColumn(int column);

// The list's sort parameter: the kind, negated for descending order.
intptr_t SortParam(int kind, bool ascending);

// Order of two cell texts under a sort parameter: negative when a goes
// first, positive when b goes first, 0 when equal.
int CompareCellTexts(std::u16string_view a, std::u16string_view b, intptr_t sortParam);
