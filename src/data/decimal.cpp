#include "data/decimal.h"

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
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (magnitude < kPastRange) magnitude = magnitude * 10 + (text[i] - u'0');
    }
    if (negative) return magnitude > -int64_t{INT32_MIN} ? INT32_MIN : static_cast<int32_t>(-magnitude);
    return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

void AppendDecimal(std::u16string& out, int64_t value, int minDigits) {
    // The magnitude as unsigned, so that INT64_MIN needs no special case.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char16_t digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) out += u'-';
    for (int pad = count; pad < minDigits; ++pad)
        out += u'0';
    while (count > 0)
        out += digits[--count];
}
