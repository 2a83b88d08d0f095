/*
 * Settles the day/month order of a file's dates in two passes: Add notes in two flags whether a
 * first or a second number goes above 12, and Read then applies those flags to each text. Both
 * parse through Split, so a text it rejects leaves the flags alone. A Read made before the last
 * Add may answer differently from one made after it.
 */
#include "contacts/short_dates.h"

namespace {

struct Parts {
    int first = 0, second = 0, third = 0;
    size_t firstDigits = 0, thirdDigits = 0;
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Three numbers of at most four digits between one kind of separator
// ("/", "." or "-"; a trailing "." as in "07.03.1985." is allowed).
std::optional<Parts> Split(std::string_view text) {
    text = Trimmed(text);
    int values[3] = {};
    size_t digits[3] = {};
    char separator = 0;
    size_t part = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // The limit keeps each value at 9999 or less, so the sum below cannot overflow.
            if (++digits[part] > 4) return std::nullopt;
            values[part] = values[part] * 10 + (c - '0');
            continue;
        }
        if (c != '/' && c != '.' && c != '-') return std::nullopt;
        if (separator == 0) separator = c;
        if (c != separator || digits[part] == 0) return std::nullopt;
        if (part == 2) {
            if (i + 1 == text.size() && c == '.') break;
            return std::nullopt;
        }
        ++part;
    }
    if (part != 2 || digits[2] == 0) return std::nullopt;
    return Parts{values[0], values[1], values[2], digits[0], digits[2]};
}

// The digits as written decide, not the value: "85" gives 1985, but "0085" stays the year 85.
int FullYear(int year, size_t digits) {
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

void CShortDates::Add(std::string_view text) {
    const std::optional<Parts> parts = Split(text);
    // A year in front, such as 1985, would otherwise set m_firstAbove12.
    if (!parts || parts->firstDigits == 4) return;
    if (parts->first > 12) m_firstAbove12 = true;
    if (parts->second > 12) m_secondAbove12 = true;
}

CShortDates::Kind CShortDates::Read(std::string_view text, BirthDate& date) const {
    if (Trimmed(text).empty()) return Kind::None;
    const std::optional<Parts> parts = Split(text);
    if (!parts) return Kind::Unreadable;
    // Tested before FullYear, which would turn the "00" of "0/0/00" into 2000.
    if (parts->first == 0 && parts->second == 0 && parts->third == 0) return Kind::None;
    if (parts->firstDigits == 4) {
        date = BirthDate{parts->third, parts->second, parts->first};
    } else {
        const int year = FullYear(parts->third, parts->thirdDigits);
        const bool dayFirst = m_firstAbove12 && !m_secondAbove12;
        const bool monthFirst = m_secondAbove12 && !m_firstAbove12;
        // Equal numbers, as in "3/3/1985", give the same date in either order, so they need no
        // flag.
        if (dayFirst || (!monthFirst && parts->first == parts->second))
            date = BirthDate{parts->first, parts->second, year};
        else if (monthFirst)
            date = BirthDate{parts->second, parts->first, year};
        else
            return Kind::Undecidable;
    }
    // date has been filled in even when the answer is Unreadable.
    return IsBirthDate(date) && date.year != 0 ? Kind::Date : Kind::Unreadable;
}
