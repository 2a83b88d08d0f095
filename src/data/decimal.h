#pragma once
#include <cstdint>
#include <string_view>

// A base-10 number read the way wcstol reads it on Windows (32-bit long):
// leading white space and one sign accepted, digits up to the first other
// character, 0 without digits, saturated at the 32-bit limits.
int32_t ParseDecimal(std::u16string_view text);
