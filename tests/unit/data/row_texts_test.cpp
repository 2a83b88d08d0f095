/*
 * Checks the texts a person's row shows for a given day: name, birthday, days left and age.
 * MakeRowTexts builds all four, while WriteCellText and AppendCellText produce one cell as plain
 * characters and CellNumber gives the number behind it. One test runs these against each other, so
 * that the separate routes agree even for extreme dates. The rest cover reusing a text object,
 * columns outside the list and copying a cell into a limited buffer.
 */
#include "data/row_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_codecs.h"

namespace {

// The values go in unchecked, so the tests can build dates with parts missing or out of range.
CItem Person(const char16_t* name, int day, int month, int year) {
    CItem item;
    item.m_strName = name;
    item.m_nDay = day;
    item.m_nMonth = month;
    item.m_nYear = year;
    return item;
}

TEST(RowTexts, ColumnsAsTheListShowsThem) {
    struct Case {
        CItem item;
        bool shortDates;
        RowTexts expected;
    };
    const Date today{2024, 3, 5};
    // Age counts birthdays reached: on 5 March 2024 someone born on 7 March 1985 is 2024 - 1985 -
    // 1 = 38, and the same rule gives 2024 - 2030 - 1 = -7 for 2030. A birthday on 1 March has
    // passed, so the next one is 365 - 4 = 361 days away. A missing day or month empties all three
    // date columns to "-", a missing year only the age.
    const Case cases[] = {
        {Person(u"Anna Example", 7, 3, 1985), false, {u"Anna Example", u"7 March 1985", u"2", u"38"}},
        {Person(u"Anna Example", 7, 3, 1985), true, {u"Anna Example", u"07.03.1985", u"2", u"38"}},
        {Person(u"No date", 0, 0, 0), false, {u"No date", u"-", u"-", u"-"}},
        {Person(u"No month", 7, 0, 1985), true, {u"No month", u"-", u"-", u"-"}},
        {Person(u"No day", 0, 3, 1985), true, {u"No day", u"-", u"-", u"-"}},
        // A birthday without a year: its date without one, no age.
        {Person(u"No year", 7, 3, 0), true, {u"No year", u"07.03.", u"2", u"-"}},
        {Person(u"No year", 7, 3, 0), false, {u"No year", u"7 March", u"2", u"-"}},
        {Person(u"No year, past", 1, 3, 0), false, {u"No year, past", u"1 March", u"361", u"-"}},
        {Person(u"No year, no month", 7, 0, 0), false, {u"No year, no month", u"-", u"-", u"-"}},
        // A year in the future: a negative age, with its minus sign.
        {Person(u"Future", 7, 3, 2030), true, {u"Future", u"07.03.2030", u"2", u"-7"}},
        {Person(u"", 5, 3, 2000), false, {u"", u"5 March 2000", u"0", u"24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item.m_strName.begin(), c.item.m_strName.end()));
        const RowTexts texts = MakeRowTexts(c.item, today, c.shortDates);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(texts.Column(column), c.expected.Column(column)) << "column " << column;
    }
}

TEST(RowTexts, ConsoleCellsAreTheSameTexts) {
    // Each cell written into room of exactly kCellTextMax characters, the
    // 32-bit extremes among the dates.
    const Date today{2024, 6, 10};
    // The extremes strain both the width of the cells and the arithmetic: 2024 - INT32_MIN is
    // 2147485672, which no longer fits a 32-bit int.
    const CItem items[] = {Person(u"A", 7, 3, 1985),
                           Person(u"B", 0, 0, 0),
                           Person(u"C", 7, 3, 0),
                           Person(u"D", INT32_MIN, INT32_MIN, INT32_MIN),
                           Person(u"E", INT32_MAX, 12, INT32_MIN),
                           Person(u"F", INT32_MIN, 1, INT32_MAX)};
    for (const CItem& item : items) {
        for (bool shortDates : {false, true}) {
            const RowTexts texts = MakeRowTexts(item, today, shortDates);
            // Columns -1 and 4 lie just outside the list and must give empty cells.
            for (int column : {-1, 0, 1, 2, 3, 4}) {
                SCOPED_TRACE(std::string(item.m_strName.begin(), item.m_strName.end()) + " column " +
                             std::to_string(column));
                // The room is exactly kCellTextMax, with nothing to spare, so that constant has to
                // cover the longest cell these dates can produce.
                std::vector<char> room(kCellTextMax);
                const char* const begin = room.data();
                // The text's length comes from the returned end pointer; no terminator is relied
                // on.
                const char* const end = WriteCellText(room.data(), item, today, shortDates, column);
                // The name is no cell of these.
                const std::u16string expected = column == ColumnName ? u"" : texts.Column(column);
                EXPECT_EQ(std::u16string(begin, end), expected);
                // The string starts with one character to show that the cell is added behind what
                // is already there; the comparison begins just past it.
                std::string appended = "x";
                AppendCellText(appended, item, today, shortDates, column);
                EXPECT_EQ(std::u16string(appended.begin() + 1, appended.end()), expected);
                // The number of a numeric cell is the one it shows.
                int64_t number = 0;
                // When there is a number, it must print as exactly the text of the cell, minus
                // sign included. When there is none, the cell is "-", a birthday or empty.
                if (CellNumber(item, today, column, number)) {
                    EXPECT_TRUE(column == ColumnDaysLeft || column == ColumnAge);
                    EXPECT_EQ(Utf16ToUtf8(expected), std::to_string(number));
                } else {
                    EXPECT_TRUE(expected == u"-" || column == ColumnBirthday || expected.empty());
                }
            }
        }
    }
}

TEST(RowTexts, ReusedTextsHoldNothingOfTheRowBefore) {
    RowTexts texts;
    // The long name and long date come first, so leftover characters would show in the shorter
    // texts written into the same object next.
    MakeRowTexts(Person(u"A long name of someone", 25, 12, 1960), {2024, 6, 10}, false, texts);
    MakeRowTexts(Person(u"B", 0, 0, 0), {2024, 6, 10}, false, texts);
    EXPECT_EQ(texts.name, u"B");
    EXPECT_EQ(texts.birthday, u"-");
    MakeRowTexts(Person(u"C", 1, 1, 2000), {2024, 6, 10}, true, texts);
    EXPECT_EQ(texts.birthday, u"01.01.2000");
    // From 10 June 2024 to 1 January 2025 is 20 days to the end of June, 184 to the end of
    // December and 1 more, 205 in all.
    EXPECT_EQ(texts.daysLeft, u"205");
    EXPECT_EQ(texts.age, u"24");
}

TEST(RowTexts, ColumnsOutsideTheListAreEmpty) {
    const RowTexts texts = MakeRowTexts(Person(u"A", 1, 1, 2000), {2024, 6, 10}, true);
    // Any column number may be asked for; those outside 0 to 3 give an empty text.
    for (int column : {-1, 4, 255})
        EXPECT_TRUE(texts.Column(column).empty()) << column;
}

TEST(RowTexts, CellTextsAreCutToTheCallersBuffer) {
    struct Case {
        const char* name;
        std::u16string text;
        size_t capacity;
        std::u16string expected; // what the buffer holds before its terminator
    };
    // Capacity counts the terminator: "2024" fits 5 units whole, and 4 units cut it to "202". The
    // emoji is a surrogate pair, so the last text has 8 units and just fits 9.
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
        // The buffer is two units longer than the capacity passed on, and the '#' filler shows
        // whether anything was written past it.
        std::u16string buffer(c.capacity + 2, u'#');
        EXPECT_EQ(CopyCellText(c.text, buffer.data(), c.capacity), c.expected.size());
        EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
        EXPECT_EQ(buffer[c.expected.size()], u'\0');
        EXPECT_EQ(buffer[c.capacity], u'#') << "nothing past the buffer";
    }
}

TEST(RowTexts, ABufferOfNoCapacityGetsNothing) {
    char16_t unit = u'#';
    // No capacity means no room for a terminator either, so the unit must stay as it was.
    EXPECT_EQ(CopyCellText(u"Anna", &unit, 0), 0u);
    EXPECT_EQ(unit, u'#');
    EXPECT_EQ(CopyCellText(u"Anna", nullptr, 8), 0u);
}

} // namespace
