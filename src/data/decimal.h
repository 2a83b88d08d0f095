#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A base-10 number read the way wcstol reads it on Windows (32-bit long):
// leading white space and one sign accepted, digits up to the first other
// character, 0 without digits, saturated at the 32-bit limits.
int32_t ParseDecimal(std::u16string_view text);

// Appends value in decimal, with a minus sign when negative and at least
// minDigits digits (leading zeros), like printf's "%.Nd".
void AppendDecimal(std::u16string& out, int64_t value, int minDigits = 1);
