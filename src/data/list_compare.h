#pragma once
#include <cstdint>
#include <string_view>

enum SortKind : int { SortKindNumber = 1, SortKindText = 2 };

// Kind 2 for the Name column, kind 1 for every other column.
int SortKindForColumn(int column);

// The list's sort parameter: the kind, negated for descending order.
intptr_t SortParam(int kind, bool ascending);

// Order of two cell texts under a sort parameter: negative when a goes
// first, positive when b goes first, 0 when equal. Kind 1 orders by the
// number that all decimal digits of a text form together (of any length);
// kind 2 compares UTF-16 code units with only A-Z folded to a-z. Any other
// kind finds every pair equal.
int CompareCellTexts(std::u16string_view a, std::u16string_view b, intptr_t sortParam);

// The two kinds on their own, ascending: -1, 0 or 1.
int CompareDigitNumbers(std::u16string_view a, std::u16string_view b);
int CompareFoldedText(std::u16string_view a, std::u16string_view b);

// The number kind 1 sees in text, when it has at most 19 significant digits
// (and so fits 64 bits); false otherwise. The 8-bit form reads ASCII text.
bool DigitNumberValue(std::u16string_view text, uint64_t& value);
bool DigitNumberValue(std::string_view text, uint64_t& value);
