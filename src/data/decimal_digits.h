#pragma once
#include <cstddef>

// The value 0-9 of a decimal digit of any script (a character of Unicode's
// general category Nd, in the 16-bit range: the ASCII digits, full-width
// digits, Arabic-Indic, Devanagari, Thai digits and the others), or -1 for
// any other unit.
inline int DecimalDigitValue(char16_t unit);

// The same for a unit past ASCII, from the table.
int DecimalDigitValueBeyondAscii(char16_t unit);

inline int DecimalDigitValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    return unit < 0x80 ? -1 : DecimalDigitValueBeyondAscii(unit);
}

// The first digit (zero) of each run of ten decimal digits in the 16-bit
// range, ascending, and how many runs there are.
extern const char16_t kDecimalDigitZeros[];
extern const size_t kDecimalDigitRuns;
