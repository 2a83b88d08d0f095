#include "data/decimal.h"

#include <algorithm>

#include "data/decimal_digits.h"

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

} // namespace

int32_t ParseDecimal(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate the magnitude; once past the 32-bit range it only has to
    // stay there, so it stops growing instead of overflowing.
    constexpr int64_t kPastRange = int64_t{INT32_MAX} + 2;
    int64_t magnitude = 0;
    for (int digit; i < text.size() && (digit = DecimalDigitValue(text[i])) >= 0; ++i) {
        if (magnitude < kPastRange) magnitude = magnitude * 10 + digit;
    }
    if (negative) return magnitude > -int64_t{INT32_MIN} ? INT32_MIN : static_cast<int32_t>(-magnitude);
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

namespace {

template <class String> void AppendDecimalTo(String& out, int64_t value, int minDigits) {
    using Char = typename String::value_type;
    // The magnitude as unsigned, so that INT64_MIN needs no special case.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    Char digits[32];
    Char* const end = digits + sizeof digits / sizeof *digits;
    Char* first = end;
    do {
        *--first = static_cast<Char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const size_t zeros = minDigits > end - first ? static_cast<size_t>(minDigits - (end - first)) : 0;
    if (zeros + 1 > static_cast<size_t>(first - digits)) {
        // More leading zeros than the room before the digits.
        if (value < 0) out += Char('-');
        out.append(zeros, Char('0'));
    } else {
        first -= zeros;
        std::fill(first, first + zeros, Char('0'));
        if (value < 0) *--first = Char('-');
    }
    out.append(first, static_cast<size_t>(end - first));
}

} // namespace

void AppendDecimal(std::u16string& out, int64_t value, int minDigits) {
    AppendDecimalTo(out, value, minDigits);
}

void AppendDecimal(std::string& out, int64_t value, int minDigits) {
    AppendDecimalTo(out, value, minDigits);
}
