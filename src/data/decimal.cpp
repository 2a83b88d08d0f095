/*
 * Reads and writes base-10 integers for both UTF-16 and byte strings. Each direction has one
 * template that the public overloads instantiate, so both character types follow the same rules.
 * The append functions reserve the longest possible text and let the matching WriteDecimal fill it
 * in place.
 */
#include "data/decimal.h"

#include <algorithm>
#include <type_traits>

#include "data/decimal_digits.h"
#include "data/text_room.h"

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

template <class Char> int32_t ParseDecimalOf(std::basic_string_view<Char> text) {
    using Unit = std::make_unsigned_t<Char>;
    // Unit keeps bytes from 0x80 up at their Latin-1 values; where char is signed, a plain
    // conversion would turn 0x80 into 0xFF80.
    size_t i = 0;
    while (i < text.size() && IsSpace(static_cast<Unit>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }
    // Accumulate the magnitude; once past the 32-bit range it only has to
    // stay there, so it stops growing instead of overflowing.
    constexpr int64_t kPastRange = int64_t{INT32_MAX} + 2;
    int64_t magnitude = 0;
    for (int digit; i < text.size() && (digit = DecimalDigitValue(static_cast<Unit>(text[i]))) >= 0; ++i) {
        // The last step starts from at most 2147483648, so the result stays below 2^35.
        if (magnitude < kPastRange) magnitude = magnitude * 10 + digit;
    }
    // The negative side reaches one further: 2147483648 still converts exactly, to INT32_MIN.
    if (negative) return magnitude > -int64_t{INT32_MIN} ? INT32_MIN : static_cast<int32_t>(-magnitude);
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

template <class Char> Char* WriteDecimalTo(Char* out, int64_t value, int minDigits) {
    // The magnitude as unsigned, so that INT64_MIN needs no special case.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Starts at 1 so that zero is written as "0".
    int digits = 1;
    // Days, months, years and ages: counted without a division.
    if (magnitude < 10000)
        digits = magnitude < 100 ? (magnitude < 10 ? 1 : 2) : (magnitude < 1000 ? 3 : 4);
    else
        for (uint64_t rest = magnitude / 10; rest != 0; rest /= 10)
            ++digits;
    if (value < 0) *out++ = Char('-');
    // The sign is not counted in minDigits: -5 with minDigits 2 becomes "-05".
    for (int zeros = minDigits - digits; zeros > 0; --zeros)
        *out++ = Char('0');
    // The digits from the last.
    Char* const end = out + digits;
    // Stops by position, not when magnitude runs out, so digits must be exact.
    for (Char* at = end; at != out; magnitude /= 10)
        *--at = static_cast<Char>('0' + magnitude % 10);
    return end;
}

} // namespace

int32_t ParseDecimal(std::u16string_view text) {
    return ParseDecimalOf(text);
}

int32_t ParseDecimal(std::string_view bytes) {
    return ParseDecimalOf(bytes);
}

char* WriteDecimal(char* out, int64_t value, int minDigits) {
    return WriteDecimalTo(out, value, minDigits);
}

char16_t* WriteDecimal(char16_t* out, int64_t value, int minDigits) {
    return WriteDecimalTo(out, value, minDigits);
}

void AppendDecimal(std::u16string& out, int64_t value, int minDigits) {
    AppendWritten(out, DecimalTextMax(minDigits),
                  [&](char16_t* at) { return WriteDecimal(at, value, minDigits); });
}

void AppendDecimal(std::string& out, int64_t value, int minDigits) {
    AppendWritten(out, DecimalTextMax(minDigits),
                  [&](char* at) { return WriteDecimal(at, value, minDigits); });
}
