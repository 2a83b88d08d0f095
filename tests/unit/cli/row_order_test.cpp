/*
 * Checks the ordering of records against a slow but plain reference: row texts made for each item
 * and sorted with a stable sort. The same random items go to SortRows, which orders a filled
 * record store, and to CListedRecords, which is told the order first and takes the items one by
 * one. Both must give the reference's order, ties included. The last test leaves ordering aside
 * and checks that a record store returns what was added, in the same sequence.
 */
#include "cli/row_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "cli/listed_records.h"
#include "data/list_compare.h"
#include "data/row_texts.h"

namespace {

// The order a plain stable sort of the row texts under the list's own
// comparison gives.
std::vector<size_t> ReferenceOrder(const std::vector<CItem>& items, const Date& today, bool shortDates,
                                   int column, bool ascending) {
    // Row texts are made once per item and kept by the item's position, so the comparison below
    // needs nothing but two lookups.
    std::vector<RowTexts> rows;
    for (const CItem& item : items)
        rows.push_back(MakeRowTexts(item, today, shortDates));
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const intptr_t param = SortParam(SortKindForColumn(column), ascending);
    // Positions are sorted, not the rows themselves. The direction goes into param instead of
    // reversing the result, so rows with equal texts keep file order when descending too.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CompareCellTexts(rows[a].Column(column), rows[b].Column(column), param) < 0;
    });
    return order;
}

// What a stored record holds, comparable.
using Stored = std::tuple<std::u16string, int32_t, int32_t, int32_t, bool, std::u16string>;

// Both overloads must end in the same tuple, since the tests compare an item with a record read
// back. The fields must stay in the order that Stored declares.
Stored StoredOf(const CItem& item) {
    return {item.m_strName, item.m_nDay, item.m_nMonth, item.m_nYear, item.m_bMale, item.m_strEmail};
}

Stored StoredOf(const CStoredRecord& record) {
    CItem item;
    // Reading the record into an item and reusing the overload above keeps the two forms from
    // drifting apart.
    record.To(item);
    return StoredOf(item);
}

TEST(RowOrder, AgreesWithAStableSortOfTheTexts) {
    // A fixed seed, used with plain remainders instead of library distributions, gives the same
    // items on every run, so a failure can be repeated.
    std::mt19937 random(2024);
    // Characters as the decoders give them: a surrogate pair stays whole.
    const std::vector<std::u16string> letters = {u"a", u"A",      u"b",      u"B",      u"z",
                                                 u"Z", u" ",      u"_",      u"[",      u"~",
                                                 u"0", u"\u00e9", u"\u00c9", u"\uFFFD", u"\U0001F600"};
    auto pick = [&](std::initializer_list<int32_t> values) {
        return *(values.begin() + random() % values.size());
    };
    std::vector<CItem> items;
    for (int i = 0; i < 400; ++i) {
        CItem item;
        // Names have 0 to 5 letters, so about one in six is empty. Such ties are what shows
        // whether the order is stable.
        const int length = static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k)
            item.m_strName += letters[random() % letters.size()];
        // Mostly dates of the file's form, some far outside it, so that long
        // digit strings meet the short ones.
        if (random() % 5 == 0) {
            item.m_nDay = pick({0, -9, 99, INT32_MAX, INT32_MIN, 1});
            item.m_nMonth = pick({0, 13, -1, INT32_MAX, INT32_MIN, 2});
            item.m_nYear = pick({0, INT32_MAX, INT32_MIN, 9999, -999});
        } else {
            // Day 0, month 0 and dates such as 31 February can occur here too. Years run from 1900
            // to 2029, so some lie after the earlier two of the days used as today.
            item.m_nDay = static_cast<int32_t>(random() % 32);
            item.m_nMonth = static_cast<int32_t>(random() % 13);
            item.m_nYear = 1900 + static_cast<int32_t>(random() % 130);
        }
        items.push_back(item);
    }
    // One store serves all 60 combinations below (3 days, 2 date forms, 5 columns, 2 directions),
    // so a sort that disturbed it would show in a later one.
    CRecordStore store;
    for (const CItem& item : items)
        store.Add(item);

    for (const Date& today : {Date{2024, 6, 10}, Date{2100, 2, 28}, Date{2023, 12, 31}}) {
        for (bool shortDates : {false, true}) {
            for (int column : {0, 1, 2, 3, 4}) {
                for (bool ascending : {true, false}) {
                    SCOPED_TRACE("column " + std::to_string(column) +
                                 (ascending ? " ascending" : " descending") +
                                 (shortDates ? " short" : " long") + " year " + std::to_string(today.year));
                    const std::vector<size_t> expected =
                        ReferenceOrder(items, today, shortDates, column, ascending);
                    std::vector<size_t> order;
                    for (const CSortedRow& row : SortRows(store, today, shortDates, column, ascending)) {
                        // The record and the index must belong together: the index is the item's
                        // place in the order of adding.
                        EXPECT_EQ(row.record->day, items[row.index].m_nDay);
                        order.push_back(row.index);
                    }
                    EXPECT_EQ(order, expected);

                    // The console's list, ordered as the records come: the
                    // same records in the same places.
                    CListedRecords listed(true, today, shortDates, column, ascending);
                    for (const CItem& item : items)
                        listed.Add(item);
                    EXPECT_EQ(listed.Size(), items.size());
                    std::vector<Stored> rows;
                    // These rows come without an index, so they are compared by content. Two
                    // records equal in every field could change places unnoticed.
                    listed.ForEach([&](const CStoredRecord& record) { rows.push_back(StoredOf(record)); });
                    std::vector<Stored> expectedRows;
                    for (size_t index : expected)
                        expectedRows.push_back(StoredOf(items[index]));
                    EXPECT_EQ(rows, expectedRows);
                }
            }
        }
    }
}

// Only the two number columns are tried, with 60000 records.
TEST(ListedRecords, ManyRecordsOfEveryNumberInManyChunks) {
    // Enough records that each number's group fills chunk after chunk, among
    // names longer than a chunk, and ages too large for a group.
    std::mt19937 random(7);
    std::vector<CItem> items(60000);
    for (size_t i = 0; i < items.size(); ++i) {
        CItem& item = items[i];
        // Every 97th name, starting with the first, gets 12000 letters after its prefix; the
        // others get 0 to 19.
        item.m_strName = u"Person " + std::u16string(i % 97 == 0 ? 12000 : i % 20, u'x');
        item.m_strEmail = i % 3 == 0 ? u"p@example.org" : u"";
        item.m_nDay = static_cast<int32_t>(1 + random() % 28);
        item.m_nMonth = static_cast<int32_t>(1 + random() % 12);
        // Every 50th record has a year from 0 to 9999, which puts births both thousands of years
        // back and far in the future. The rest stay within 1930 to 2019.
        item.m_nYear =
            i % 50 == 0 ? static_cast<int32_t>(random() % 10000) : 1930 + static_cast<int32_t>(random() % 90);
        item.m_bMale = random() % 2 == 0;
    }
    const Date today{2024, 6, 10};
    for (int column : {ColumnDaysLeft, ColumnAge}) {
        for (bool ascending : {true, false}) {
            SCOPED_TRACE("column " + std::to_string(column) + (ascending ? " ascending" : " descending"));
            CListedRecords listed(true, today, false, column, ascending);
            for (const CItem& item : items)
                listed.Add(item);
            std::vector<Stored> rows;
            listed.ForEach([&](const CStoredRecord& record) { rows.push_back(StoredOf(record)); });
            std::vector<Stored> expected;
            for (size_t index : ReferenceOrder(items, today, false, column, ascending))
                expected.push_back(StoredOf(items[index]));
            ASSERT_EQ(rows.size(), expected.size());
            // Comparing inside EXPECT_TRUE keeps a failure from printing records with names of
            // 12000 letters.
            EXPECT_TRUE(rows == expected);
        }
    }
}

// The store is checked with empty, short and very long texts mixed, so that a record placed or
// measured wrongly spoils those read after it.
TEST(RecordStore, GivesTheRecordsBackInFileOrder) {
    std::vector<CItem> items(4);
    items[0].m_strName = u"\u00c9mile \U0001F600";
    items[0].m_strEmail = u"e@x";
    items[0].m_nDay = 1;
    items[0].m_nMonth = 2;
    items[0].m_nYear = 3;
    items[0].m_bMale = false;
    items[1].m_strName = std::u16string(3000000, u'n'); // larger than a block
    items[1].m_strEmail = u"big";
    items[2].m_nDay = INT32_MIN;
    items[3].m_strName = u"abc"; // texts of every length keep the records aligned
    // The small records many times over, the large one a few times among
    // them (it alone is 6 MB of storage per copy).
    std::vector<const CItem*> expected;
    // The large item joins in rounds 0, 250, 500 and 750, which makes 3 * 1000 + 4 = 3004 records.
    // The pointers stay valid because items no longer changes size.
    for (int round = 0; round < 1000; ++round) {
        for (size_t i = 0; i < items.size(); ++i)
            if (i != 1 || round % 250 == 0) expected.push_back(&items[i]);
    }
    CRecordStore store;
    for (const CItem* item : expected)
        store.Add(*item);
    ASSERT_EQ(store.Size(), expected.size());
    size_t index = 0;
    // One item is reused for every record, so To must overwrite each field: the empty name that
    // follows the long one must not keep old letters.
    CItem back;
    store.ForEach([&](const CStoredRecord& record) {
        const CItem& item = *expected[index++];
        record.To(back);
        // A failed ASSERT leaves only this call of the lambda. The index has already moved on, so
        // the next record is still compared with its own item.
        ASSERT_EQ(back.m_strName, item.m_strName);
        ASSERT_EQ(back.m_strEmail, item.m_strEmail);
        ASSERT_EQ(back.m_nDay, item.m_nDay);
        ASSERT_EQ(back.m_nMonth, item.m_nMonth);
        ASSERT_EQ(back.m_nYear, item.m_nYear);
        ASSERT_EQ(back.m_bMale, item.m_bMale);
    });
    EXPECT_EQ(index, expected.size());
}

} // namespace
