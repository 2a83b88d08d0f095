#include "data/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/decimal_digits.h"
#include "data/text_codecs.h"

namespace {

TEST(Decimal, ParsesLikeWcstol) {
    struct Case {
        const char16_t* text;
        int32_t expected;
    };
    const Case cases[] = {
        {u"", 0},
        {u"0", 0},
        {u"42", 42},
        {u"007", 7},
        {u"  \t\n\v\f\r12", 12},
        {u"+12", 12},
        {u"-12", -12},
        {u"- 12", 0},
        {u"+-12", 0},
        {u"12abc", 12},
        {u"1 2", 1},
        {u"abc", 0},
        {u".5", 0},
        {u"\u00a012", 0}, // no-break space is not white space here
        {u"\u3000"
         "12",
         0}, // nor is the ideographic space
        {u"2147483647", INT32_MAX},
        {u"2147483648", INT32_MAX},
        {u"99999999999999999999999999999999", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"-2147483649", INT32_MIN},
        {u"-99999999999999999999999999999999", INT32_MIN},
        {u"000000000000000000000000000000042", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(ParseDecimal(c.text), c.expected);
        // Bytes read as Latin-1 characters: the same for every text of them.
        const std::u16string_view text(c.text);
        if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x100; })) {
            EXPECT_EQ(ParseDecimal(std::string(text.begin(), text.end())), c.expected);
        }
    }
}

TEST(Decimal, DigitsOfEveryScript) {
    struct Case {
        const char16_t* text;
        int32_t expected;
    };
    const Case cases[] = {
        {u"\uff10\uff17", 7},                // full-width 07
        {u"\uff11\uff19\uff18\uff15", 1985}, // full-width 1985
        {u"-\uff15", -5},
        {u"\uff11"
         "2\u0663",
         123},                               // scripts mixed digit by digit
        {u"\u0661\u0669\u0668\u0665", 1985}, // Arabic-Indic
        {u"\u06f7", 7},                      // Extended Arabic-Indic
        {u"\u0967\u096f", 19},               // Devanagari
        {u"\u0e52\u0e55", 25},               // Thai
        {u"\u1819", 9},                      // Mongolian
        {u"\uabf9", 9},                      // Meetei Mayek
        {u"\uff19\uff1a", 9},                // the full-width colon after nine is no digit
        {u"\u00b2", 0},                      // superscript two: a number, not a decimal digit
        {u"\u2460", 0},                      // circled one
        {u"\u216b", 0},                      // Roman numeral twelve
        {u"\u0f2a", 0},                      // Tibetan half one
        {u"\uff21", 0},                      // full-width A
        {u"\U0001d7ce", 0},                  // mathematical digits lie beyond 16 bits: two units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(ParseDecimal(c.text), c.expected);
        // Bytes read as Latin-1 characters: the same for every text of them.
        const std::u16string_view text(c.text);
        if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x100; })) {
            EXPECT_EQ(ParseDecimal(std::string(text.begin(), text.end())), c.expected);
        }
    }
}

TEST(DecimalDigits, TableOfRunsOfTen) {
    // Ascending runs of ten that never overlap, the ASCII digits first and the
    // full-width ones last.
    ASSERT_GE(kDecimalDigitRuns, 2u);
    EXPECT_EQ(kDecimalDigitZeros[0], u'0');
    EXPECT_EQ(kDecimalDigitZeros[kDecimalDigitRuns - 1], 0xFF10);
    for (size_t i = 1; i < kDecimalDigitRuns; ++i)
        EXPECT_GE(kDecimalDigitZeros[i], kDecimalDigitZeros[i - 1] + 10) << i;
    // Every unit: the value of its run, or none, checked against a plain
    // search of the table.
    for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        int expected = -1;
        for (size_t i = 0; i < kDecimalDigitRuns; ++i) {
            if (unit >= kDecimalDigitZeros[i] && unit < kDecimalDigitZeros[i] + 10u)
                expected = static_cast<int>(unit - kDecimalDigitZeros[i]);
        }
        ASSERT_EQ(DecimalDigitValue(static_cast<char16_t>(unit)), expected) << std::hex << unit;
    }
}

TEST(Decimal, AppendsLikePrintfPrecision) {
    struct Case {
        int64_t value;
        int minDigits;
        const char16_t* expected;
    };
    const Case cases[] = {
        {0, 1, u"0"},
        {7, 2, u"07"},
        {12, 2, u"12"},
        {123, 2, u"123"},
        {-5, 2, u"-05"},
        {-15, 2, u"-15"},
        {0, 2, u"00"},
        {-1, 1, u"-1"},
        {INT64_MAX, 1, u"9223372036854775807"},
        {INT64_MIN, 1, u"-9223372036854775808"},
        {-42, 30, u"-000000000000000000000000000042"},
        {42, 31, u"0000000000000000000000000000042"},
    };
    for (const Case& c : cases) {
        std::u16string text = u"x";
        AppendDecimal(text, c.value, c.minDigits);
        EXPECT_EQ(text, u"x" + std::u16string(c.expected)) << c.value;
        std::string ascii = "x";
        AppendDecimal(ascii, c.value, c.minDigits);
        EXPECT_EQ(ascii, "x" + Utf16ToUtf8(c.expected)) << c.value;
    }
}

TEST(Decimal, WritesNoMoreThanItsLongestText) {
    // Each text written into room of exactly DecimalTextMax characters, so
    // that the sanitizers see any write past it.
    for (int minDigits : {-5, 0, 1, 2, 19, 20, 40}) {
        for (int64_t value : {int64_t{0}, int64_t{-1}, int64_t{INT32_MIN}, INT64_MAX, INT64_MIN}) {
            SCOPED_TRACE(std::to_string(value) + " at " + std::to_string(minDigits));
            std::vector<char> room(DecimalTextMax(minDigits));
            const char* const begin = room.data();
            const char* const end = WriteDecimal(room.data(), value, minDigits);
            std::string expected;
            AppendDecimal(expected, value, minDigits);
            EXPECT_EQ(std::string(begin, end), expected);
            std::vector<char16_t> wide(DecimalTextMax(minDigits));
            const char16_t* const wideBegin = wide.data();
            const char16_t* const wideEnd = WriteDecimal(wide.data(), value, minDigits);
            EXPECT_EQ(Utf16ToUtf8(std::u16string(wideBegin, wideEnd)), expected);
        }
    }
    // The longest text does take all the room.
    std::string longest;
    AppendDecimal(longest, INT64_MIN, 2);
    EXPECT_EQ(longest.size(), DecimalTextMax(2));
}

} // namespace
