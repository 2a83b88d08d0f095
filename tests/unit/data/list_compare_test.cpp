/*
 * Checks the comparison behind sorting the list by a column: how a stored column number is
 * reduced, how a column and direction become one signed parameter, and how two cell texts compare
 * under it. Hand-written pairs state the expected sign and are run in both argument orders. A
 * small sort then shows the comparison used as a predicate. Finally, seeded random texts are
 * compared with a second computation through the standard library, which also checks the 64-bit
 * value read from a text's digits.
 */
#include "data/list_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "data/list_columns.h"
#include "data/text_codecs.h"

namespace {

// Comparison results are reduced to -1, 0 or 1 first, because the tests depend on the sign and not
// on the size of the result.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(ListColumns, SortColumnKeepsTheLowEightBits) {
    struct Case {
        uint32_t number;
        uint8_t column;
    };
    // The result is the number modulo 256: 256 is 0x100 and leaves 0, 258 is 0x102 and leaves 2. A
    // large number can therefore land on a real column.
    const Case cases[] = {
        {0, 0},
        {2, 2},
        {3, 3},
        {255, 255}, // above 3: passed on, the list then compares nothing
        {256, 0},
        {258, 2}, // 258 reads as 2
        {0xFFFFFFFFu, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ToSortColumn(c.number), c.column);
    }
}

TEST(ListCompare, KindsAndParameters) {
    EXPECT_EQ(SortKindForColumn(0), SortKindText);
    // Only column 0 sorts as text. Numbers outside the list, such as 4 and 255, still get the
    // number kind, so this function does not tell whether a column exists.
    for (int column : {1, 2, 3, 4, 255})
        EXPECT_EQ(SortKindForColumn(column), SortKindNumber);
    // The size of the parameter picks the kind, 1 for numbers and 2 for text, and its sign picks
    // the direction.
    EXPECT_EQ(SortParam(SortKindNumber, true), 1);
    EXPECT_EQ(SortParam(SortKindNumber, false), -1);
    EXPECT_EQ(SortParam(SortKindText, true), 2);
    EXPECT_EQ(SortParam(SortKindText, false), -2);
}

TEST(ListCompare, CellTexts) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        intptr_t param;
        int expected; // sign
    };
    // huge1 has 41 digits and huge2 is 40 nines, both far past 64 bits, so comparing them cannot
    // go through an integer type.
    const std::u16string huge1 = u"1" + std::u16string(40, u'0');
    const std::u16string huge2 = u"9" + std::u16string(39, u'9');
    const Case cases[] = {
        // Numbers: only the digits count, as one number.
        {u"07.03.1985", u"15.01.1990", 1, -1},
        {u"07.03.1970", u"07.03.1985", 1, -1},
        {u"7 March 1985", u"7 January 1990", 1, -1}, // the month plays no part
        {u"7 March 1985", u"7 January 1985", 1, 0},
        {u"-", u"0", 1, 0},
        {u"-", u"1", 1, -1},
        {u"", u"-", 1, 0},
        {u"-5", u"5", 1, 0}, // the minus sign is dropped
        {u"10", u"9", 1, 1},
        {u"0009", u"10", 1, -1}, // leading zeros do not count
        {u"a1b2", u"12", 1, 0},
        {u"10", u"9", -1, -1},
        {u"9", u"10", -1, 1},
        {u"5", u"5", -1, 0},
        {u"99999999999999999999", u"99999999999999999998", 1, 1}, // past 64 bits
        {u"18446744073709551616", u"18446744073709551615", 1, 1},
        {u"2147483648", u"2147483647", 1, 1},
        {u"4294967296", u"0", 1, 1},
        // Text: A-Z fold to a-z, everything else by UTF-16 code unit.
        {u"bob", u"Alice", 2, 1},
        {u"Alice", u"\u00c9mile", 2, -1},
        {u"bob", u"\u00c9mile", 2, -1},
        {u"ALICE", u"alice", 2, 0},
        {u"\u00c9mile", u"\u00e9mile", 2, -1}, // no folding beyond ASCII
        {u"a", u"ab", 2, -1},
        {u"[", u"a", 2, -1},               // '[' (0x5B) is below 'a' once 'A'-'Z' are folded
        {u"_", u"B", 2, -1},               // '_' 0x5F < 'b' 0x62
        {u"\U0001F600", u"\uFFFD", 2, -1}, // a surrogate is below U+E000-U+FFFF
        {u"bob", u"Alice", -2, -1},
        {u"Alice", u"alice", -2, 0},
        // Other parameters find every pair equal.
        {u"1", u"2", 0, 0},
        {u"a", u"b", 3, 0},
        {u"a", u"b", -3, 0},
        {u"a", u"b", INTPTR_MIN, 0},
        {u"a", u"b", INTPTR_MAX, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.a) + " vs " + Utf16ToUtf8(c.b) + " param " + std::to_string(c.param));
        EXPECT_EQ(Sign(CompareCellTexts(c.a, c.b, c.param)), c.expected);
        // Swapping the cells must turn the sign round, which a sort needs from its comparison.
        // Pairs expected to be equal stay 0.
        EXPECT_EQ(Sign(CompareCellTexts(c.b, c.a, c.param)), -c.expected);
    }
    // 41 digits against 40, and 41 nines against a one and 40 zeros.
    EXPECT_GT(CompareCellTexts(huge1, huge2, 1), 0);
    EXPECT_LT(CompareCellTexts(huge1, huge2, -1), 0);
    EXPECT_GT(CompareCellTexts(huge2 + u"9", huge1, 1), 0);
    // The letter, the minus sign and the leading zeros all drop out, which leaves the same 41
    // digits on both sides.
    EXPECT_EQ(CompareCellTexts(u"x" + huge1, u"000" + huge1 + u"-", 1), 0);
}

TEST(ListCompare, SortsTheExamples) {
    // The texts are taken by value, so each call sorts its own copy. Testing for a result below 0
    // makes equal texts compare false both ways, as std::stable_sort requires.
    auto sorted = [](std::vector<std::u16string> texts, intptr_t param) {
        std::stable_sort(texts.begin(), texts.end(),
                         [param](const std::u16string& a, const std::u16string& b) {
                             return CompareCellTexts(a, b, param) < 0;
                         });
        return texts;
    };
    EXPECT_EQ(sorted({u"bob", u"Alice", u"\u00c9mile"}, 2),
              (std::vector<std::u16string>{u"Alice", u"bob", u"\u00c9mile"}));
    // The dates compare as 15011990, 7031985 and 7031970, so the day weighs most and the year
    // least.
    EXPECT_EQ(sorted({u"15.01.1990", u"07.03.1985", u"07.03.1970"}, 1),
              (std::vector<std::u16string>{u"07.03.1970", u"07.03.1985", u"15.01.1990"}));
    EXPECT_EQ(sorted({u"15.01.1990", u"07.03.1985", u"07.03.1970"}, -1),
              (std::vector<std::u16string>{u"15.01.1990", u"07.03.1985", u"07.03.1970"}));
}

// A second computation for numbers that fit 64 bits: the digits read with
// the standard library.
uint64_t DigitsByLibrary(const std::u16string& text) {
    std::string digits;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') digits += static_cast<char>(c);
    }
    // std::stoull throws when it is given no digits, so a text without any is answered as 0 here,
    // the value the comparison also gives it. It throws on numbers past 64 bits too, so callers
    // must keep texts short.
    return digits.empty() ? 0 : std::stoull(digits);
}

TEST(ListCompare, NumbersAgreeWithTheLibrary) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    const std::u16string alphabet = u"0123456789.- aZ\u00e9";
    auto text = [&]() {
        std::u16string t;
        // Lengths run from 0 to 11, so even a text of digits alone fits 64 bits and stays under
        // the 19-digit limit of DigitNumberValue. Longer texts would break both assumptions.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            t += alphabet[random() % alphabet.size()];
        return t;
    };
    for (int i = 0; i < 5000; ++i) {
        const std::u16string a = text(), b = text();
        const uint64_t x = DigitsByLibrary(a), y = DigitsByLibrary(b);
        SCOPED_TRACE(Utf16ToUtf8(a) + " vs " + Utf16ToUtf8(b));
        // The values are unsigned, so x - y would wrap for x below y; two comparisons give the
        // sign instead.
        ASSERT_EQ(Sign(CompareCellTexts(a, b, 1)), (x > y) - (x < y));
        uint64_t value = 0;
        ASSERT_TRUE(DigitNumberValue(a, value));
        ASSERT_EQ(value, x);
    }
}

// The limit counts digits after leading zeros, not the value: 10000000000000000000 has 20 digits
// and is refused, although it is below 2^64. The last text holds three ten-digit numbers that run
// together into 30 digits.
TEST(ListCompare, DigitNumberValueFitsOnlyUpTo19Digits) {
    uint64_t value = 0;
    EXPECT_TRUE(DigitNumberValue(u"9999999999999999999", value));
    EXPECT_EQ(value, 9999999999999999999u);
    EXPECT_TRUE(DigitNumberValue(u"000000000000000000000000001", value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(DigitNumberValue(u"-", value));
    EXPECT_EQ(value, 0u);
    EXPECT_FALSE(DigitNumberValue(u"10000000000000000000", value));
    EXPECT_FALSE(DigitNumberValue(u"-2147483648.2147483647.-2147483648", value));
}

} // namespace
