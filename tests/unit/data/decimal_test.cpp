#include "data/decimal.h"

#include <gtest/gtest.h>

#include <string>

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
        {u"\u00a012", 0},     // no-break space is not white space here
        {u"\uff11\uff12", 0}, // nor are full-width digits digits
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
    };
    for (const Case& c : cases) {
        std::u16string text = u"x";
        AppendDecimal(text, c.value, c.minDigits);
        EXPECT_EQ(text, u"x" + std::u16string(c.expected)) << c.value;
    }
}

} // namespace
