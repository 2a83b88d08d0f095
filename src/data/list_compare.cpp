/*
 * Orders two list cells under one signed sort parameter and reads the number that a text's digits
 * form. SortParam packs kind and direction into that parameter; CompareCellTexts unpacks it and
 * hands the texts to the digit or the folded-text comparison. Both number paths walk the text with
 * SignificantDigits, so they agree on which digits count.
 */
#include "data/list_compare.h"

#include "data/list_columns.h"

namespace {

template <class Char> bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// Letters outside A-Z, such as Ä, pass through unchanged, so the order does not depend on a
// locale.
char16_t FoldAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Walks the significant digits of a text: the digits after its leading
// zeros, every other character skipped.
template <class Char> class SignificantDigits {
  public:
    // Stops at the first digit from 1 to 9: in "a0b07" that is the 7. A text of zeros and a text
    // without digits both leave nothing to walk, and so both stand for 0.
    explicit SignificantDigits(std::basic_string_view<Char> text) : m_text(text) {
        while (m_pos < m_text.size() && (!IsDigit(m_text[m_pos]) || m_text[m_pos] == Char('0')))
            ++m_pos;
    }
    // Counts from the current position without moving it, so the full count has to be taken before
    // the first Next.
    size_t Count() const {
        size_t count = 0;
        for (size_t i = m_pos; i < m_text.size(); ++i)
            count += IsDigit(m_text[i]) ? 1 : 0;
        return count;
    }
    // The next digit, or 0 when there is none.
    Char Next() {
        while (m_pos < m_text.size() && !IsDigit(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos++] : 0;
    }

  private:
    std::basic_string_view<Char> m_text;
    size_t m_pos = 0;
};

template <class Char> bool DigitNumberValueOf(std::basic_string_view<Char> text, uint64_t& value) {
    SignificantDigits<Char> digits(text);
    // A twentieth digit could overflow, as 2^64 is about 1.8 * 10^19. value is left untouched on
    // this return.
    if (digits.Count() > 19) return false;
    value = 0;
    for (Char d = digits.Next(); d != 0; d = digits.Next())
        value = value * 10 + static_cast<uint64_t>(d - Char('0'));
    return true;
}

} // namespace

int SortKindForColumn(int column) {
    return column == ColumnName ? SortKindText : SortKindNumber;
}

intptr_t SortParam(int kind, bool ascending) {
    return ascending ? kind : -static_cast<intptr_t>(kind);
}

int CompareDigitNumbers(std::u16string_view a, std::u16string_view b) {
    // Without leading zeros, more digits is the larger number; equally many
    // compare digit by digit.
    SignificantDigits<char16_t> da(a), db(b);
    const size_t ca = da.Count(), cb = db.Count();
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both counts are equal here, so neither Next can run out within the loop.
    for (size_t i = 0; i < ca; ++i) {
        const char16_t x = da.Next(), y = db.Next();
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

int CompareFoldedText(std::u16string_view a, std::u16string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = FoldAsciiUpper(a[i]), y = FoldAsciiUpper(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With the shared part equal the shorter text goes first: "Ann" before "Anna".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareCellTexts(std::u16string_view a, std::u16string_view b, intptr_t sortParam) {
    // Both comparisons return -1, 0 or 1, so the sign only turns the order round.
    const int sign = sortParam >= 0 ? 1 : -1;
    switch (sortParam) {
    case SortKindNumber:
    case -SortKindNumber:
        return sign * CompareDigitNumbers(a, b);
    case SortKindText:
    case -SortKindText:
        return sign * CompareFoldedText(a, b);
    default:
        return 0;
    }
}

bool DigitNumberValue(std::u16string_view text, uint64_t& value) {
    return DigitNumberValueOf(text, value);
}

bool DigitNumberValue(std::string_view text, uint64_t& value) {
    return DigitNumberValueOf(text, value);
}
