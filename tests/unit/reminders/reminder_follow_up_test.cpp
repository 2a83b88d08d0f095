/*
 * Checks RemindersOfPeopleGone, which takes the people that open reminders stand for and the
 * current list, and answers with one bool per reminder in the same order, true where the person is
 * no longer listed. Item and PeopleOf build the input, and ReminderPerson::Of turns the same
 * constants into the open reminders. Each case changes the list and states the whole answer.
 */
#include "reminders/reminder_follow_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/list_columns.h"

namespace {

// The record number is not set here; the renumbered case below sets it by hand.
CItem Item(const char16_t* name, int day, int month, int year, bool male, const char16_t* email) {
    CItem item;
    item.m_strName = name;
    item.m_nDay = day;
    item.m_nMonth = month;
    item.m_nYear = year;
    item.m_bMale = male;
    item.m_strEmail = email;
    return item;
}

const CItem kAnna = Item(u"Anna", 10, 6, 1990, false, u"anna@example.org");
const CItem kBert = Item(u"Bert", 12, 6, 1980, true, u"");
const CItem kCleo = Item(u"Cleo", 11, 6, 1970, false, u"");

CPeople PeopleOf(const std::vector<CItem>& items) {
    // A fixed date keeps the list independent of the day the test runs.
    CPeople people(Date{2024, 6, 10}, false, ColumnDaysLeft, true);
    CPersonRecords records;
    for (const CItem& item : items)
        records.push_back({item, RecordSource{}});
    people.Load(std::move(records));
    return people;
}

// The open reminders stand for Anna, Bert and Cleo; the list changes.
TEST(ReminderFollowUp, TheRemindersOfPeopleTheListNoLongerHasClose) {
    const std::vector<ReminderPerson> open = {ReminderPerson::Of(kAnna), ReminderPerson::Of(kBert),
                                              ReminderPerson::Of(kCleo)};
    // Each copy differs from its constant in one field, so a case shows whether that field is part
    // of the identity: the number is not, while address, gender and year are.
    CItem annaRenumbered = kAnna;
    annaRenumbered.m_nNumber = 9;
    CItem annaNewAddress = kAnna;
    annaNewAddress.m_strEmail = u"anna@example.com";
    CItem bertAsWoman = kBert;
    bertAsWoman.m_bMale = false;
    CItem cleoOtherYear = kCleo;
    cleoOtherYear.m_nYear = 1971;
    struct Case {
        const char* name;
        std::vector<CItem> list;
        std::vector<bool> gone; // Anna, Bert, Cleo
    };
    // Order in the list does not matter, as the first case reverses it. In the twin case one equal
    // entry is enough for Anna and the second changes nothing, while Bert and Cleo are missing,
    // hence false, true, true.
    const Case cases[] = {
        {"nothing changed", {kCleo, kBert, kAnna}, {false, false, false}},
        {"Bert deleted", {kAnna, kCleo}, {false, true, false}},
        {"a renumbered line is the same person", {annaRenumbered, kBert, kCleo}, {false, false, false}},
        {"a new address is an edit", {annaNewAddress, kBert, kCleo}, {true, false, false}},
        {"so is another gender", {kAnna, bertAsWoman, kCleo}, {false, true, false}},
        {"and another year", {kAnna, kBert, cleoOtherYear}, {false, false, true}},
        {"a newcomer changes nothing",
         {kAnna, kBert, kCleo, Item(u"Dora", 10, 6, 2000, false, u"")},
         {false, false, false}},
        {"a twin of Anna keeps Anna's", {kAnna, kAnna}, {false, true, true}},
        {"no one left", {}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RemindersOfPeopleGone(open, PeopleOf(c.list)), c.gone);
    }
}

// Each reminder is matched by itself: one Anna in the list keeps both open, as a match is not used
// up. With no open reminders the answer is empty, whoever is listed.
TEST(ReminderFollowUp, TwoRemindersForOnePersonGoTogether) {
    const std::vector<ReminderPerson> open = {ReminderPerson::Of(kAnna), ReminderPerson::Of(kAnna)};
    // The parentheses around the vector are needed, since the preprocessor would otherwise split
    // the macro argument at the comma between the braces.
    EXPECT_EQ(RemindersOfPeopleGone(open, PeopleOf({kAnna})), (std::vector<bool>{false, false}));
    EXPECT_EQ(RemindersOfPeopleGone(open, PeopleOf({kBert})), (std::vector<bool>{true, true}));
    EXPECT_TRUE(RemindersOfPeopleGone({}, PeopleOf({kAnna})).empty());
}

} // namespace
