#include "data/decimal_digits.h"

#include <algorithm>
#include <iterator>

// From the Unicode Character Database, version 14.0.0, by
// scripts/decimal-digits.py (which also checks it against the database of
// the Python at hand). The versions after it up to 16.0 add decimal digits
// only beyond 16 bits.
const char16_t kDecimalDigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};
const size_t kDecimalDigitRuns = std::size(kDecimalDigitZeros);

int DecimalDigitValueBeyondAscii(char16_t unit) {
    if (unit < kDecimalDigitZeros[1]) return -1;
    // The run that starts at or before the unit.
    const char16_t* const end = kDecimalDigitZeros + kDecimalDigitRuns;
    const char16_t* const run = std::upper_bound(kDecimalDigitZeros, end, unit) - 1;
    const int value = unit - *run;
    return value < 10 ? value : -1;
}
