/*
 * Pins down which fields of a CItem decide whether two ReminderPerson values are equal. Anna
 * builds the same record on each call, a case changes at most one field of it, and the result is
 * compared with the unchanged person. Of the fields tried, the record number alone may differ.
 */
#include "reminders/reminder_person.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

CItem Anna() {
    CItem item;
    item.m_nNumber = 4;
    item.m_strName = u"Anna Example";
    item.m_nDay = 7;
    item.m_nMonth = 3;
    item.m_nYear = 1985;
    item.m_bMale = false;
    item.m_strEmail = u"anna@example.org";
    return item;
}

TEST(ReminderPerson, KnownByWhatTheRecordSays) {
    struct Case {
        const char* name;
        std::function<void(CItem&)> change;
        bool same;
    };
    // Names match exactly, including case. Year 0 and an empty address are values of their own and
    // do not match just anything.
    const Case cases[] = {
        {"the same line read again", [](CItem&) {}, true},
        {"another record number", [](CItem& i) { i.m_nNumber = 12; }, true},
        {"another name", [](CItem& i) { i.m_strName = u"Anna Exampel"; }, false},
        {"a name differing in case", [](CItem& i) { i.m_strName = u"anna example"; }, false},
        {"another day", [](CItem& i) { i.m_nDay = 8; }, false},
        {"another month", [](CItem& i) { i.m_nMonth = 4; }, false},
        {"another year", [](CItem& i) { i.m_nYear = 1986; }, false},
        {"no year", [](CItem& i) { i.m_nYear = 0; }, false},
        {"a man", [](CItem& i) { i.m_bMale = true; }, false},
        {"no address", [](CItem& i) { i.m_strEmail.clear(); }, false},
    };
    const ReminderPerson anna = ReminderPerson::Of(Anna());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per case keeps one change from carrying over into the next.
        CItem other = Anna();
        c.change(other);
        EXPECT_EQ(ReminderPerson::Of(other) == anna, c.same);
        // Checked separately so that the two operators cannot drift apart.
        EXPECT_EQ(ReminderPerson::Of(other) != anna, !c.same);
    }
}

} // namespace
