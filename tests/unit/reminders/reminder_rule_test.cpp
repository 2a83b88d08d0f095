/*
 * Checks the rule that decides whether a birthday is announced and the wording of the
 * announcement. A stored number becomes a signed lead time, the days left arrive as the text shown
 * in a row, and the two are compared; age and date texts from the same row then go into the
 * popup's lines. The last tests run that chain from a CItem through MakeRowTexts, once without a
 * year and once with one. Dates are passed in, so the results do not depend on the clock.
 */
#include "reminders/reminder_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "data/calendar.h"
#include "data/row_texts.h"

namespace {

// Only the low 16 bits count, read as signed: 40000 is above 32767 and becomes 40000 - 65536 =
// -25536.
TEST(ReminderRule, NotifyDaysIsASigned16BitNumber) {
    struct Case {
        uint32_t number;
        int16_t days;
    };
    const Case cases[] = {
        {3, 3},
        {0, 0},
        {32767, 32767},
        {32768, -32768},
        {40000, -25536}, // the wrap a typed 40000 goes through
        {65535, -1},
        {65536, 0},
        {0xFFFFFFFFu, -1},
        {0xFFFF9C40u, -25536}, // how -25536 is stored
        {0x00019C40u, -25536}, // only the low half counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ToNotifyDays(c.number), c.days);
        // The same number through a plain two's-complement cast.
        EXPECT_EQ(ToNotifyDays(c.number), static_cast<int16_t>(static_cast<uint16_t>(c.number)));
    }
}

// The limit itself is due: 3 days left with a lead of 3. Text that does not begin with a digit
// ("-", "", "-1", " 1") is not due, while "12abc" counts as 12. A negative lead is not met even by
// 0 days left. Cut to 16 bits, 65539 would turn into 3 and be due by mistake.
TEST(ReminderRule, DueWhenTheDaysLeftAreAtMostTheLeadTime) {
    struct Case {
        const char16_t* daysLeft;
        int16_t notifyDays;
        bool due;
    };
    const Case cases[] = {
        {u"0", 0, true},
        {u"1", 0, false},
        {u"3", 3, true},
        {u"4", 3, false},
        {u"0", 3, true},
        {u"365", 365, true},
        {u"366", 365, false},
        {u"-", 3, false},
        {u"-", 32767, false},
        {u"", 3, false},
        {u"-1", 3, false},
        {u"0", -1, false},
        {u"0", -25536, false},
        {u"100", 32767, true},
        {u"32767", 32767, true},
        // The whole count is compared, not its low 16 bits.
        {u"65536", 3, false},
        {u"65539", 3, false},
        {u"99999999999", 32767, false},
        {u"12abc", 12, true},
        {u" 1", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.daysLeft, c.daysLeft + std::char_traits<char16_t>::length(c.daysLeft)) +
                     " lead " + std::to_string(c.notifyDays));
        EXPECT_EQ(IsDue(c.daysLeft, c.notifyDays), c.due);
    }
}

TEST(ReminderRule, PopupTexts) {
    CItem woman;
    woman.m_strName = u"Anna Example";
    woman.m_nDay = 7;
    woman.m_nMonth = 3;
    woman.m_nYear = 1985;
    woman.m_bMale = false;
    woman.m_strEmail = u"anna@example.com";
    ReminderTexts texts = MakeReminderTexts(woman, u"38", u"7 March 1985");
    EXPECT_EQ(texts.headline, u"Anna Example has birthday!");
    EXPECT_EQ(texts.ageLine, u"She's 38.");
    EXPECT_EQ(texts.dateLine, u"Date of birth: 7 March 1985");
    EXPECT_EQ(texts.email, u"anna@example.com");

    // The texts are used as given: an empty name leaves the headline's leading space, and a birth
    // year in the future gives a negative age.
    CItem man;
    man.m_strName = u"";
    man.m_nDay = man.m_nMonth = 1;
    man.m_nYear = 2030;
    man.m_bMale = true;
    texts = MakeReminderTexts(man, u"-6", u"01.01.2030");
    EXPECT_EQ(texts.headline, u" has birthday!");
    EXPECT_EQ(texts.ageLine, u"He's -6.");
    EXPECT_EQ(texts.dateLine, u"Date of birth: 01.01.2030");
    EXPECT_EQ(texts.email, u"");
}

TEST(ReminderRule, WithoutAYearNoAgeLine) {
    for (bool male : {true, false}) {
        CItem item;
        item.m_strName = u"Tom & Jerry";
        item.m_nDay = 7;
        item.m_nMonth = 3;
        item.m_bMale = male;
        item.m_strEmail = u"tj@example.org";
        // 5 March to 7 March is two days, inside the lead of 3. The year is left unset, so the
        // row's age is "-", which must become an empty age line and not "She's -.".
        const RowTexts row = MakeRowTexts(item, {2024, 3, 5}, false);
        EXPECT_EQ(row.age, u"-");
        EXPECT_TRUE(IsDue(row.daysLeft, 3));
        const ReminderTexts texts = MakeReminderTexts(item, row.age, row.birthday);
        EXPECT_EQ(texts.headline, u"Tom & Jerry has birthday!");
        EXPECT_EQ(texts.ageLine, u"");
        EXPECT_EQ(texts.dateLine, u"Date of birth: 7 March");
        EXPECT_EQ(texts.email, u"tj@example.org");
    }
}

TEST(ReminderRule, FromTheRowTexts) {
    // A woman born on 11 June 1990, on 10 June 2024 with short dates.
    CItem item;
    item.m_strName = u"Beth";
    item.m_nDay = 11;
    item.m_nMonth = 6;
    item.m_nYear = 1990;
    item.m_bMale = false;
    const RowTexts row = MakeRowTexts(item, {2024, 6, 10}, true);
    // One day is left, so a lead of 3 is enough and a lead of 0 is not. The age is still 33, as
    // she turns 34 only on the following day.
    EXPECT_TRUE(IsDue(row.daysLeft, 3));
    EXPECT_FALSE(IsDue(row.daysLeft, 0));
    const ReminderTexts texts = MakeReminderTexts(item, row.age, row.birthday);
    EXPECT_EQ(texts.ageLine, u"She's 33.");
    EXPECT_EQ(texts.dateLine, u"Date of birth: 11.06.1990");
}

} // namespace
