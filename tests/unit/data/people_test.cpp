/*
 * Checks the model that keeps people in the order of a chosen column while they are loaded, added,
 * replaced and removed. The main check is a second, simple computation: texts are made for the
 * people in file order and stable-sorted, and the result is compared with the rows the model
 * shows. The PeopleEdits fixture keeps a file-order copy of the people with their keys and repeats
 * that check after random edits. Further tests pin down what keys, file places, the current day
 * and a record's source do across edits and reloads.
 */
#include "data/people.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "data/list_columns.h"
#include "data/list_compare.h"

namespace {

// Builds a record with no source set, male and without an email unless told otherwise. The strings
// come by value and are moved into the item.
CPersonRecord Person(std::u16string name, int day, int month, int year, bool male = true,
                     std::u16string email = u"") {
    CPersonRecord person;
    person.m_item.m_strName = std::move(name);
    person.m_item.m_nDay = day;
    person.m_item.m_nMonth = month;
    person.m_item.m_nYear = year;
    person.m_item.m_bMale = male;
    person.m_item.m_strEmail = std::move(email);
    return person;
}

// The expected texts depend on this day: a birthday on 7 March is 2 days away, and one on 5 March
// is today.
const Date kToday{2024, 3, 5};

// People with ties in every column: equal names but for case, the same
// birthday, the same days left in other years, no date at all, no year.
CPersonRecords TiedPeople() {
    // "bob" and the last entry, "Bob", tie in every column, so only their places in the file can
    // order them. The people without a date show "-" in the other columns and tie there.
    return {
        Person(u"bob", 15, 1, 1990), Person(u"Anna", 7, 3, 1985, false), Person(u"\u00c9mile", 7, 3, 1985),
        Person(u"BOB", 15, 1, 1991), Person(u"Nodate", 0, 0, 0, false),  Person(u"anna", 7, 3, 1970, false),
        Person(u"Zed", 5, 3, 2024),  Person(u"Yearless", 7, 3, 0),       Person(u"Also none", 0, 0, 0),
        Person(u"Bob", 15, 1, 1990),
    };
}

// The order computed the plain way: a stable sort of the rows in file order
// by their texts in the column.
std::vector<size_t> PlainOrder(const std::vector<CItem>& fileOrder, const Date& today, bool shortDates,
                               uint8_t column, bool ascending) {
    // The texts are made once, at the same indexes as the items, so the sort can look them up by
    // index instead of making them in every comparison.
    std::vector<RowTexts> texts;
    for (const CItem& item : fileOrder)
        texts.push_back(MakeRowTexts(item, today, shortDates));
    std::vector<size_t> order(fileOrder.size());
    // The indexes start in file order, and the stable sort keeps tied ones that way in both
    // directions.
    std::iota(order.begin(), order.end(), 0);
    // A column outside the list has nothing to compare, so the answer is file order and the
    // direction plays no part.
    if (column >= kListColumnCount) return order;
    const intptr_t param = SortParam(SortKindForColumn(column), ascending);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CompareCellTexts(texts[a].Column(column), texts[b].Column(column), param) < 0;
    });
    return order;
}

// The rows as they are shown: name, date and the texts of the day.
std::vector<std::u16string> Shown(const CPeople& people) {
    // Each row becomes one string of its four texts, so a single vector comparison covers both the
    // order and the contents, and a failure prints the rows in full.
    std::vector<std::u16string> rows;
    for (size_t i = 0; i < people.Size(); ++i) {
        const RowTexts& t = people.Row(i).m_texts;
        rows.push_back(t.name + u"|" + t.birthday + u"|" + t.daysLeft + u"|" + t.age);
    }
    return rows;
}

// Uses the same layout as Shown; the two must change together or every comparison between them
// fails.
std::vector<std::u16string> Expected(const std::vector<CItem>& fileOrder, const Date& today, bool shortDates,
                                     uint8_t column, bool ascending) {
    std::vector<std::u16string> rows;
    for (size_t i : PlainOrder(fileOrder, today, shortDates, column, ascending)) {
        const RowTexts t = MakeRowTexts(fileOrder[i], today, shortDates);
        rows.push_back(t.name + u"|" + t.birthday + u"|" + t.daysLeft + u"|" + t.age);
    }
    return rows;
}

// Drops the sources, which play no part in the texts or the order.
std::vector<CItem> Items(const CPersonRecords& records) {
    std::vector<CItem> items;
    for (const CPersonRecord& r : records)
        items.push_back(r.m_item);
    return items;
}

TEST(People, OrderedByTheColumnWithTiesInFileOrder) {
    const std::vector<CItem> items = Items(TiedPeople());
    for (const bool shortDates : {false, true}) {
        // Columns 4 and 255 are not in the list and stand for file order.
        for (const uint8_t column :
             {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}, uint8_t{255}}) {
            for (const bool ascending : {true, false}) {
                SCOPED_TRACE(testing::Message() << "column " << int{column} << (ascending ? " up" : " down")
                                                << (shortDates ? ", short dates" : ", long dates"));
                // Made in that order from the start, and reordered into it.
                CPeople made(kToday, shortDates, column, ascending);
                made.Load(TiedPeople());
                EXPECT_EQ(Shown(made), Expected(items, kToday, shortDates, column, ascending));
                // Starts with the opposite date style and in Days Left order, so the rows have to
                // be remade and reordered to match a model built with the final settings.
                CPeople reordered(kToday, !shortDates, 2, true);
                reordered.Load(TiedPeople());
                reordered.SetShortDates(shortDates);
                reordered.SetOrder(column, ascending);
                EXPECT_EQ(Shown(reordered), Shown(made));
            }
        }
    }
}

TEST(People, TheListsOwnCases) {
    struct Case {
        const char* name;
        CPersonRecords people;
        bool shortDates;
        uint8_t column;
        bool ascending;
        std::vector<std::u16string> names;
    };
    // In the Days Left case "-" reads as 0 and ties with "today", which has 0 days left. "none"
    // comes first because it is earlier in the file, and "later", 4 days away, follows. The short
    // dates compare as 7031970, 7031985 and 15011990.
    const Case cases[] = {
        {"names fold A-Z only",
         {Person(u"bob", 1, 1, 2000), Person(u"\u00c9mile", 1, 1, 2000), Person(u"Alice", 1, 1, 2000)},
         false,
         ColumnName,
         true,
         {u"Alice", u"bob", u"\u00c9mile"}},
        {"short dates by their digits, day first",
         {Person(u"c", 15, 1, 1990), Person(u"b", 7, 3, 1985), Person(u"a", 7, 3, 1970)},
         true,
         ColumnBirthday,
         true,
         {u"a", u"b", u"c"}},
        {"no date counts as 0 in the Days Left column",
         {Person(u"later", 9, 3, 1980), Person(u"none", 0, 0, 0), Person(u"today", 5, 3, 1980)},
         false,
         ColumnDaysLeft,
         true,
         {u"none", u"today", u"later"}},
        {"a birthday without a year sorts by age with the people without a date",
         {Person(u"Born 1985", 7, 3, 1985), Person(u"Year unknown", 7, 3, 0),
          Person(u"Born 2001", 1, 1, 2001), Person(u"No date", 0, 0, 0)},
         false,
         ColumnAge,
         true,
         {u"Year unknown", u"No date", u"Born 2001", u"Born 1985"}},
        {"the same, descending: ties stay in file order",
         {Person(u"Born 1985", 7, 3, 1985), Person(u"Year unknown", 7, 3, 0),
          Person(u"Born 2001", 1, 1, 2001), Person(u"No date", 0, 0, 0)},
         false,
         ColumnAge,
         false,
         {u"Born 1985", u"Born 2001", u"Year unknown", u"No date"}},
        {"no one", {}, false, ColumnDaysLeft, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPeople people(kToday, c.shortDates, c.column, c.ascending);
        people.Load(c.people);
        std::vector<std::u16string> names;
        for (size_t i = 0; i < people.Size(); ++i)
            names.push_back(people.Row(i).m_item.m_strName);
        EXPECT_EQ(names, c.names);
    }
}

// The place decides whenever the cells tie or the column does not exist, so 0 is left for equal
// places. Direction turns the cell comparison round but not the places, which is why ties stay in
// file order when descending.
TEST(People, CompareRowsIsTheCellComparisonThenTheFilePlace) {
    struct Case {
        const char16_t *a, *b;
        uint64_t placeA, placeB;
        uint8_t column;
        bool ascending;
        int expected;
    };
    const Case cases[] = {
        {u"2", u"10", 0, 1, ColumnDaysLeft, true, -1}, // numbers, not texts
        {u"2", u"10", 0, 1, ColumnDaysLeft, false, 1}, // turned round
        {u"2", u"2", 5, 3, ColumnDaysLeft, true, 1},   // a tie goes by place
        {u"2", u"2", 3, 5, ColumnDaysLeft, false, -1}, // in either direction
        {u"bob", u"BOB", 1, 0, ColumnName, true, 1},   // folded: equal
        {u"b", u"a", 0, 1, 4, true, -1},               // no such column: place
        {u"x", u"x", 7, 7, ColumnName, true, 0},       // the same row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << int{c.column} << " " << c.placeA << " " << c.placeB);
        // The cells and places are passed in directly, so the rule is tested without building a
        // model or its rows.
        const int order = CPeople::CompareRows(c.a, c.placeA, c.b, c.placeB, c.column, c.ascending);
        EXPECT_EQ((order > 0) - (order < 0), c.expected);
    }
}

// Edits against the plain computation: the people in file order beside the
// model, the order computed from them anew after every edit.
class PeopleEdits : public testing::Test {
  protected:
    // No place is stored: a person's position in m_held is their place in the file.
    struct Held {
        CItem item;
        PersonKey key;
    };

    void Load(const CPersonRecords& records) {
        m_people.Load(records);
        m_held.clear();
        // The key 0 is a placeholder until the loop below reads the real one from the model.
        for (const CPersonRecord& r : records)
            m_held.push_back({r.m_item, 0});
        // The keys in file order, read in an order of no column.
        const uint8_t column = m_people.SortColumn();
        const bool ascending = m_people.SortAscending();
        // Column 200 is not in the list, so the rows stand in file order and row i belongs to
        // m_held[i]. The order in use before is put back afterwards, so a test starts with the
        // order it had set.
        m_people.SetOrder(200, true);
        for (size_t i = 0; i < m_people.Size(); ++i)
            m_held[i].key = m_people.Row(i).m_nKey;
        m_people.SetOrder(column, ascending);
    }
    std::vector<CItem> HeldItems() const {
        std::vector<CItem> items;
        for (const Held& h : m_held)
            items.push_back(h.item);
        return items;
    }
    // The row at index is the person with key, and the rows are the plain order's.
    void ExpectOrder(PersonKey key, size_t index) {
        // The expected rows are computed with the model's own current settings, so the check holds
        // after any change of column, direction or date style. A failed ASSERT leaves this helper
        // only; the calling test goes on.
        ASSERT_EQ(Shown(m_people), Expected(HeldItems(), m_people.Day(), m_people.ShortDates(),
                                            m_people.SortColumn(), m_people.SortAscending()));
        // Row(index) below needs a valid index, so a wrong one must stop the helper here.
        ASSERT_LT(index, m_people.Size());
        EXPECT_EQ(m_people.Row(index).m_nKey, key);
        EXPECT_EQ(m_people.IndexOf(key), index);
    }
    // The small pools make ties frequent: names that differ only in case, an empty name and three
    // years. Day 0, month 0 and year 0 bring in people without a date or a year, and days up to 31
    // are drawn for any month.
    CPersonRecord RandomPerson() {
        static const char16_t* const names[] = {u"anna",       u"Anna", u"Bob", u"carl",
                                                u"\u00c9mile", u"zed",  u""};
        std::uniform_int_distribution<int> name(0, 6), day(0, 31), month(0, 12), year(0, 2), male(0, 1);
        const int years[] = {0, 1970, 2001};
        return Person(names[name(m_random)], day(m_random), month(m_random), years[year(m_random)],
                      male(m_random) != 0);
    }

    CPeople m_people{kToday, false, ColumnDaysLeft, true};
    // Kept in file order, as PlainOrder expects: an added person goes to the end, a replaced one
    // keeps the slot and a removed one leaves no gap.
    std::vector<Held> m_held;
    // The fixed seed makes every run perform the same edits, so a failing step can be reached
    // again.
    std::mt19937 m_random{17};
};

TEST_F(PeopleEdits, EachEditKeepsTheOrderAndTellsWhereItsRowIs) {
    Load(TiedPeople());
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        // Now and then another column, direction or date style.
        if (step % 50 == 0) {
            // Every 50 steps the next of columns 0 to 4 is taken, 4 being file order, and the
            // direction flips. Five columns against two directions means each column meets both:
            // column 0 is ascending at step 0 and descending at step 250.
            m_people.SetOrder(static_cast<uint8_t>(step / 50 % 5), step % 100 == 0);
            m_people.SetShortDates(step % 150 == 0);
        }
        const int what = std::uniform_int_distribution<int>(0, 2)(m_random);
        // An empty list forces an add. Otherwise size() - 1 below would wrap to a huge upper bound
        // and pick a person who is not there.
        if (what == 0 || m_held.empty()) {
            CPersonRecord person = RandomPerson();
            // The item is copied first, because the record is moved into the model on the next
            // line.
            const CItem item = person.m_item;
            const size_t index = m_people.Add(std::move(person));
            m_held.push_back({item, m_people.Row(index).m_nKey});
            ExpectOrder(m_held.back().key, index);
            // The key was itself read through index, so the name is what shows that this row is
            // the person just added.
            EXPECT_EQ(m_people.Row(index).m_item.m_strName, item.m_strName);
        } else {
            const size_t which = std::uniform_int_distribution<size_t>(0, m_held.size() - 1)(m_random);
            const PersonKey key = m_held[which].key;
            if (what == 1) {
                CPersonRecord person = RandomPerson();
                // The slot and key stay as they are, because a replacement changes neither the
                // person's key nor the place in the file.
                m_held[which].item = person.m_item;
                const std::optional<size_t> index = m_people.Replace(key, std::move(person));
                ASSERT_TRUE(index);
                ExpectOrder(key, *index);
            } else {
                // The index is taken before the removal, since Remove must report where the row
                // was and the key leads nowhere afterwards.
                const std::optional<size_t> before = m_people.IndexOf(key);
                EXPECT_EQ(m_people.Remove(key), before);
                m_held.erase(m_held.begin() + static_cast<std::ptrdiff_t>(which));
                EXPECT_EQ(m_people.Find(key), nullptr);
                EXPECT_FALSE(m_people.IndexOf(key));
                // ExpectOrder needs a row to look for, and the removed key has none, so the
                // remaining rows are compared directly.
                ASSERT_EQ(Shown(m_people), Expected(HeldItems(), m_people.Day(), m_people.ShortDates(),
                                                    m_people.SortColumn(), m_people.SortAscending()));
            }
        }
    }
}

TEST_F(PeopleEdits, AnEditKeepsTheKeyAndThePlaceInTheFile) {
    Load({Person(u"Anna", 6, 3, 1990), Person(u"Bert", 6, 3, 1980), Person(u"Carl", 6, 3, 1970)});
    // All tied in Days Left: file order.
    const PersonKey bert = m_held[1].key;
    // The new birthday is still 6 March, one day away, so Bertram stays tied with the others and
    // keeps index 1. Had the edit given him a new place in the file, he would have moved behind
    // Carl.
    const std::optional<size_t> index = m_people.Replace(bert, Person(u"Bertram", 6, 3, 1981));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(m_people.Row(1).m_nKey, bert);
    EXPECT_EQ(m_people.Row(1).m_texts.name, u"Bertram");
    // An added person goes after everyone in the file, so after all ties.
    const size_t added = m_people.Add(Person(u"Aaron", 6, 3, 2000));
    EXPECT_EQ(added, 3u);
    // A birthday sooner moves the row up.
    EXPECT_EQ(m_people.Replace(m_people.Row(3).m_nKey, Person(u"Aaron", 5, 3, 2000)), 0u);
}

TEST_F(PeopleEdits, UnknownKeysChangeNothingAndKeysAreNotGivenTwice) {
    Load({Person(u"Anna", 6, 3, 1990), Person(u"Bert", 6, 3, 1980)});
    const PersonKey anna = m_held[0].key;
    // Remove answers with an optional index. Anna was at index 0, and the check still passes
    // because it asks whether there is an index, not whether it is nonzero.
    ASSERT_TRUE(m_people.Remove(anna));
    EXPECT_FALSE(m_people.Remove(anna));
    EXPECT_FALSE(m_people.Replace(anna, Person(u"Ghost", 1, 1, 2000)));
    EXPECT_EQ(m_people.Size(), 1u);
    // The same details as the person removed, yet a new key is expected: a key still held from
    // before must not lead to someone added later.
    const size_t index = m_people.Add(Person(u"Anna", 6, 3, 1990));
    EXPECT_NE(m_people.Row(index).m_nKey, anna);
    EXPECT_NE(m_people.Row(index).m_nKey, m_held[1].key);
}

TEST(People, AReloadKeepsTheKeysOfPeopleReadAsBefore) {
    CPeople people(kToday, false, ColumnName, true);
    people.Load({Person(u"Anna", 6, 3, 1990), Person(u"Twin", 1, 1, 2000), Person(u"Twin", 1, 1, 2000),
                 Person(u"Carl", 9, 9, 1970)});
    // By name: Anna, Carl, then the twins in file order.
    const PersonKey anna = people.Row(0).m_nKey;
    const PersonKey carl = people.Row(1).m_nKey;
    // The twins are equal in every field, so only their order in the file tells which key belongs
    // to which.
    const PersonKey twin1 = people.Row(2).m_nKey, twin2 = people.Row(3).m_nKey;
    ASSERT_EQ(people.Row(1).m_item.m_strName, u"Carl");

    CPersonRecord carlMoved = Person(u"Carl", 9, 9, 1971); // changed: a new key
    // The file now has one Twin, placed first, then Anna, then a changed Carl. Keys follow equal
    // records and not positions, so Anna keeps hers although she moved from first to second in the
    // file.
    people.Load({Person(u"Twin", 1, 1, 2000), Person(u"Anna", 6, 3, 1990), carlMoved});
    ASSERT_EQ(people.Size(), 3u);
    EXPECT_EQ(people.Row(0).m_nKey, anna);
    EXPECT_NE(people.Row(1).m_nKey, carl);
    EXPECT_EQ(people.Row(2).m_nKey, twin1) << "the first of equal records takes the first key";
    // One Twin is left to match, so the second twin's key is dropped, as is the key of Carl's old
    // record.
    EXPECT_FALSE(people.IndexOf(twin2));
    EXPECT_FALSE(people.IndexOf(carl));
    EXPECT_EQ(people.IndexOf(anna), 0u);
    // Places start again from the file: Twin is now first in the file.
    EXPECT_LT(people.Row(2).m_nPlace, people.Row(0).m_nPlace);
}

TEST(People, ANewDayMakesTheTextsAnewAndReorders) {
    CPeople people(kToday, false, ColumnDaysLeft, true);
    people.Load({Person(u"Tomorrow", 6, 3, 1990), Person(u"Today", 5, 3, 1980)});
    EXPECT_EQ(people.Row(0).m_item.m_strName, u"Today");
    EXPECT_EQ(people.Row(0).m_texts.daysLeft, u"0");
    // On 6 March 2024 Tomorrow's birthday has come, with 0 days left and an age of 2024 - 1990 =
    // 34. Today's is next on 5 March 2025, 364 days away, so the two rows change places.
    people.SetDay(Date{2024, 3, 6});
    EXPECT_EQ(people.Row(0).m_item.m_strName, u"Tomorrow");
    EXPECT_EQ(people.Row(0).m_texts.daysLeft, u"0");
    EXPECT_EQ(people.Row(1).m_texts.daysLeft, u"364");
    EXPECT_EQ(people.Row(0).m_texts.age, u"34");
    people.SetShortDates(true);
    EXPECT_EQ(people.Row(0).m_texts.birthday, u"06.03.1990");
}

TEST(People, TheSourceGoesWithThePerson) {
    CPeople people(kToday, false, ColumnName, true);
    CPersonRecord anna = Person(u"Anna", 6, 3, 1990);
    // The source holds an offset, the record's bytes and a flag that it is known. Bert gets none,
    // so his flag must stay false.
    anna.m_source = RecordSource{12, "1=Anna;06.03.1990;0;;", true};
    people.Load({Person(u"Bert", 1, 1, 1980), anna});
    EXPECT_FALSE(people.Row(1).m_source.known);
    EXPECT_EQ(people.Row(0).m_source.offset, 12u);
    EXPECT_EQ(people.Row(0).m_source.bytes, "1=Anna;06.03.1990;0;;");
    CPersonRecord edited = Person(u"Anna", 7, 3, 1990);
    // The replacement brings its own source, and the row must show those bytes. Keeping the old
    // ones would leave a source that no longer matches the person.
    edited.m_source = RecordSource{12, "1=Anna;07.03.1990;0;;", true};
    const std::optional<size_t> index = people.Replace(people.Row(0).m_nKey, edited);
    ASSERT_TRUE(index);
    EXPECT_EQ(people.Row(*index).m_source.bytes, "1=Anna;07.03.1990;0;;");
}

} // namespace
