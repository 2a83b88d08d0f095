#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A base-10 number read the way wcstol reads it on Windows (32-bit long):
// leading white space and one sign accepted, digits up to the first other
// character, 0 without digits, saturated at the 32-bit limits. The digits of
// every script count (see DecimalDigitValue), full-width ones among them.
int32_t ParseDecimal(std::u16string_view text);
// The same for bytes read as the Latin-1 characters of their values: ASCII
// text reads as it does in every encoding.
int32_t ParseDecimal(std::string_view bytes);

// Appends value in decimal, with a minus sign when negative and at least
// minDigits digits (leading zeros), like printf's "%.Nd"; in UTF-16, or in
// ASCII for the console.
void AppendDecimal(std::u16string& out, int64_t value, int minDigits = 1);
void AppendDecimal(std::string& out, int64_t value, int minDigits = 1);

// The longest text AppendDecimal makes for minDigits: a sign and the digits,
// at most 19 of them for a 64-bit value.
constexpr size_t DecimalTextMax(int minDigits) {
    return 1 + (minDigits > 19 ? static_cast<size_t>(minDigits) : 19);
}

// The same text written at out, which has room for DecimalTextMax(minDigits)
// characters; returns the end of the text.
char* WriteDecimal(char* out, int64_t value, int minDigits = 1);
char16_t* WriteDecimal(char16_t* out, int64_t value, int minDigits = 1);
