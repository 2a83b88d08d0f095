#include "app/settings_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/notify_days.h"

namespace {

using namespace settings;

TEST(SettingsWidths, StoredValuesReadBackUnchanged) {
    // The sort column is written back zero-extended.
    EXPECT_EQ(StoredFromSortColumn(255), 255);
    EXPECT_EQ(StoredFromSortColumn(2), 2);
    EXPECT_EQ(ToSortColumn(static_cast<uint32_t>(StoredFromSortColumn(255))), 255);
    // The lead time sign-extended, and read back unchanged.
    EXPECT_EQ(static_cast<uint32_t>(StoredFromNotifyDays(-1)), 0xFFFFFFFFu);
    for (int days = -32768; days <= 32767; days += 97) {
        const auto value = static_cast<int16_t>(days);
        EXPECT_EQ(ToNotifyDays(static_cast<uint32_t>(StoredFromNotifyDays(value))), value) << days;
    }
}

TEST(SettingsWidths, NotifyDaysFromTheBox) {
    struct Case {
        const char16_t* text;
        int16_t days;
    };
    const Case cases[] = {
        {u"3", 3},
        {u"", 0},      // an emptied box means today only
        {u"abc", 0},   // no digits
        {u"  12", 12}, // leading white space
        {u"-5", -5},   // a sign (pasted: the box takes digits only when typed)
        {u"+7", 7},
        {u"14 days", 14}, // stops at the first other character
        {u"40000", -25536},
        {u"65539", 3},
        {u"99999999999", -1},  // saturates at 2147483647 = 0x7FFFFFFF, low half 0xFFFF
        {u"-99999999999", 0},  // saturates at -2147483648 = 0x80000000, low half 0
        {u"\uff11\uff14", 14}, // full-width digits, as a CJK keyboard types them
        {u"\u0661\u0662", 12}, // Arabic-Indic digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(NotifyDaysFromText(c.text), c.days);
    }
}

TEST(WindowPositionValue, SixteenLittleEndianBytes) {
    const Rect rc{810, 449, 1280, 800};
    const auto bytes = EncodeWindowPosition(rc);
    const uint8_t expected[16] = {0x2A, 0x03, 0, 0, 0xC1, 0x01, 0, 0, 0x00, 0x05, 0, 0, 0x20, 0x03, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes.data(), expected, sizeof expected));
    const auto back = DecodeWindowPosition(bytes.data(), bytes.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, rc);
}

TEST(WindowPositionValue, NegativeAndExtremeEdgesRoundTrip) {
    // A monitor left of or above the primary one gives negative edges.
    const Rect cases[] = {
        {-1920, -200, -1400, 300},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
        {0, 0, 0, 0},
    };
    for (const Rect& rc : cases) {
        const auto bytes = EncodeWindowPosition(rc);
        const auto back = DecodeWindowPosition(bytes.data(), bytes.size());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, rc) << rc.left << "," << rc.top;
    }
    const auto minus1 = EncodeWindowPosition({-1, 0, 0, 0});
    EXPECT_EQ(minus1[0], 0xFF);
    EXPECT_EQ(minus1[3], 0xFF);
}

TEST(WindowPositionValue, OnlyExactlySixteenBytesCount) {
    std::vector<uint8_t> data(32, 0x11);
    for (size_t size : {size_t{0}, size_t{1}, size_t{8}, size_t{15}, size_t{17}, size_t{32}}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(DecodeWindowPosition(data.data(), size).has_value());
    }
    EXPECT_TRUE(DecodeWindowPosition(data.data(), 16).has_value());
    EXPECT_FALSE(DecodeWindowPosition(nullptr, 16).has_value());
}

TEST(WindowPositionValue, SpansAreCutToTheIntRange) {
    struct Case {
        const char* name;
        int32_t from, to, span;
    } cases[] = {
        {"an ordinary width", 100, 740, 640},
        {"an empty one", 5, 5, 0},
        {"edges the wrong way round", 740, 100, -640},
        {"across a monitor left of the primary one", -1920, -1400, 520},
        {"exactly the int range", 0, INT32_MAX, INT32_MAX},
        {"from the lowest to the highest edge", INT32_MIN, INT32_MAX, INT32_MAX},
        {"from the highest to the lowest edge", INT32_MAX, INT32_MIN, INT32_MIN},
        {"just past the range", -1, INT32_MAX, INT32_MAX},
        {"the lowest span that fits", 0, INT32_MIN, INT32_MIN},
        {"just below it", 1, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.span, StoredSpan(c.from, c.to));
        // The same as the difference worked out without a width limit, cut.
        const int64_t exact = int64_t{c.to} - c.from;
        EXPECT_EQ(std::clamp<int64_t>(exact, INT32_MIN, INT32_MAX), StoredSpan(c.from, c.to));
    }
}

} // namespace
