/*
 * Checks the rows built from a list of items for one day, and the copying of a cell's text into a
 * caller's buffer. MakeListRows gives one row per item, in the same order, holding a pointer to
 * the item and the texts made for that day. The age test sorts such rows with the cell comparison
 * to show where people without an age end up. The buffer tests cover cutting, termination and
 * buffers that can take nothing.
 */
#include "data/list_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "data/list_compare.h"

namespace {

// Items are handed over as unique_ptr because CItemArray owns them that way.
std::unique_ptr<CItem> Person(const char16_t* name, int day, int month, int year) {
    auto item = std::make_unique<CItem>();
    item->m_strName = name;
    item->m_nDay = day;
    item->m_nMonth = month;
    item->m_nYear = year;
    return item;
}

TEST(ListRows, EachRecordInFileOrderWithItsTextsOfThatDay) {
    CItemArray items;
    items.push_back(Person(u"Anna Example", 7, 3, 1985));
    items.push_back(Person(u"No date", 0, 0, 0));
    // A row's m_pItem is the address of the item itself, as checked below, so items must outlive
    // every use of that pointer.
    const CListRows rows = MakeListRows(items, Date{2024, 3, 5}, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_pItem, items[0].get());
    EXPECT_EQ(rows[0].m_texts.birthday, u"07.03.1985");
    EXPECT_EQ(rows[0].m_texts.daysLeft, u"2");
    EXPECT_EQ(rows[1].m_pItem, items[1].get());
    EXPECT_EQ(rows[1].m_texts.age, u"-");
    EXPECT_TRUE(MakeListRows(CItemArray{}, Date{2024, 3, 5}, false).empty());
}

TEST(ListRows, ABirthdayWithoutAYearSortsByAgeWithThePeopleWithoutADate) {
    CItemArray items;
    items.push_back(Person(u"Born 1985", 7, 3, 1985));
    items.push_back(Person(u"Year unknown", 7, 3, 0));
    items.push_back(Person(u"Born 2001", 1, 1, 2001));
    items.push_back(Person(u"No date", 0, 0, 0));
    const CListRows rows = MakeListRows(items, Date{2024, 3, 5}, false);
    EXPECT_EQ(rows[1].m_texts.age, u"-");
    EXPECT_EQ(rows[1].m_texts.birthday, u"7 March");
    EXPECT_EQ(rows[1].m_texts.daysLeft, u"2");
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        // An age of "-" has no digits and compares as 0. On 5 March 2024 the ages are 38, "-", 23
        // and "-", so the two without an age tie below 23.
        const intptr_t param = SortParam(SortKindForColumn(ColumnAge), ascending);
        // Pointers are sorted instead of rows, which leaves rows untouched for the second
        // direction.
        std::vector<const CListRow*> order;
        for (const CListRow& row : rows)
            order.push_back(&row);
        std::stable_sort(order.begin(), order.end(), [param](const CListRow* a, const CListRow* b) {
            return CompareCellTexts(a->m_texts.age, b->m_texts.age, param) < 0;
        });
        std::vector<std::u16string> names;
        for (const CListRow* row : order)
            names.push_back(row->m_pItem->m_strName);
        // Descending is not the ascending list reversed: "Year unknown" stays before "No date"
        // both times, because a stable sort keeps ties in file order.
        const std::vector<std::u16string> expected =
            ascending ? std::vector<std::u16string>{u"Year unknown", u"No date", u"Born 2001", u"Born 1985"}
                      : std::vector<std::u16string>{u"Born 1985", u"Born 2001", u"Year unknown", u"No date"};
        EXPECT_EQ(names, expected);
    }
}

TEST(ListRows, CellTextsAreCutToTheCallersBuffer) {
    struct Case {
        const char* name;
        std::u16string text;
        size_t capacity;
        std::u16string expected; // what the buffer holds before its terminator
    };
    // Capacity includes the terminator, so "2024" needs 5 units. The last text is 8 units long,
    // since the emoji takes two, and exactly fills 9.
    const Case cases[] = {
        {"fits with room", u"38", 8, u"38"},
        {"fits exactly with its terminator", u"2024", 5, u"2024"},
        {"one unit too long", u"2024", 4, u"202"},
        {"only the terminator fits", u"Anna", 1, u""},
        {"empty text", u"", 4, u""},
        {"non-ASCII kept as units", u"\u00c9mile \U0001F382", 9, u"\u00c9mile \U0001F382"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two spare units filled with '#' lie past the stated capacity, so a write beyond it shows
        // up as a changed filler.
        std::u16string buffer(c.capacity + 2, u'#');
        // The returned length is that of the text actually copied, without the terminator.
        EXPECT_EQ(CopyCellText(c.text, buffer.data(), c.capacity), c.expected.size());
        EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
        EXPECT_EQ(buffer[c.expected.size()], u'\0');
        EXPECT_EQ(buffer[c.capacity], u'#') << "nothing past the buffer";
    }
}

TEST(ListRows, ABufferOfNoCapacityGetsNothing) {
    char16_t unit = u'#';
    // With no capacity not even a terminator may be written, so the unit keeps its '#'. A null
    // buffer also gives 0, whatever capacity is claimed.
    EXPECT_EQ(CopyCellText(u"Anna", &unit, 0), 0u);
    EXPECT_EQ(unit, u'#');
    EXPECT_EQ(CopyCellText(u"Anna", nullptr, 8), 0u);
}

} // namespace
