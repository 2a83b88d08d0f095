/*
 * Makes the texts of a list row from a record, for a given day and date style. All cells but the
 * name come from one template, WriteCellTo, whether they are written to a buffer or appended to a
 * string, so UTF-16 and ASCII output cannot drift apart. CellNumber supplies the number behind the
 * days and age cells. Both depend on today, so finished texts hold for that day only.
 */
#include "data/row_texts.h"

#include <algorithm>

#include "data/text_room.h"

namespace {

template <class Char>
Char* WriteCellTo(Char* out, const CItem& item, const Date& today, bool shortDates, int column) {
    if (column != ColumnBirthday && column != ColumnDaysLeft && column != ColumnAge) return out;
    int64_t number = 0;
    if (column == ColumnBirthday && HasDate(item))
        return WriteDate(out, item.m_nDay, item.m_nMonth, item.m_nYear, shortDates);
    // A birthday without a date and a number that CellNumber cannot give both fall through to the
    // dash.
    if (column != ColumnBirthday && CellNumber(item, today, column, number)) return WriteDecimal(out, number);
    *out++ = Char('-');
    return out;
}

template <class String>
void AppendCellTo(String& out, const CItem& item, const Date& today, bool shortDates, int column) {
    // The lambda takes either character pointer, and its type picks the matching WriteCellText
    // overload.
    AppendWritten(out, kCellTextMax,
                  [&](auto* at) { return WriteCellText(at, item, today, shortDates, column); });
}

} // namespace

// The argument number is set only when the result is true. A record of 15.06. with year 0 has days
// left but no age.
bool CellNumber(const CItem& item, const Date& today, int column, int64_t& number) {
    if (!HasDate(item)) return false;
    if (column == ColumnDaysLeft) {
        number = DaysLeft(today, item.m_nDay, item.m_nMonth);
        return true;
    }
    if (column == ColumnAge && HasBirthYear(item)) {
        number = Age(today, item.m_nDay, item.m_nMonth, item.m_nYear);
        return true;
    }
    return false;
}

char* WriteCellText(char* out, const CItem& item, const Date& today, bool shortDates, int column) {
    return WriteCellTo(out, item, today, shortDates, column);
}

char16_t* WriteCellText(char16_t* out, const CItem& item, const Date& today, bool shortDates, int column) {
    return WriteCellTo(out, item, today, shortDates, column);
}

void AppendCellText(std::u16string& out, const CItem& item, const Date& today, bool shortDates, int column) {
    AppendCellTo(out, item, today, shortDates, column);
}

void AppendCellText(std::string& out, const CItem& item, const Date& today, bool shortDates, int column) {
    AppendCellTo(out, item, today, shortDates, column);
}

const std::u16string& RowTexts::Column(int column) const {
    // Static because a reference is returned: a local string would be gone by the time the caller
    // read it.
    static const std::u16string kNone;
    switch (column) {
    case ColumnName:
        return name;
    case ColumnBirthday:
        return birthday;
    case ColumnDaysLeft:
        return daysLeft;
    case ColumnAge:
        return age;
    default:
        return kNone;
    }
}

void MakeRowTexts(const CItem& item, const Date& today, bool shortDates, RowTexts& texts) {
    texts.name = item.m_strName;
    // AppendCellText adds to what is there, so reused texts would otherwise keep the old cell in
    // front of the new one.
    texts.birthday.clear();
    texts.daysLeft.clear();
    texts.age.clear();
    AppendCellText(texts.birthday, item, today, shortDates, ColumnBirthday);
    AppendCellText(texts.daysLeft, item, today, shortDates, ColumnDaysLeft);
    AppendCellText(texts.age, item, today, shortDates, ColumnAge);
}

RowTexts MakeRowTexts(const CItem& item, const Date& today, bool shortDates) {
    RowTexts texts;
    MakeRowTexts(item, today, shortDates, texts);
    return texts;
}

size_t CopyCellText(std::u16string_view text, char16_t* buffer, size_t capacity) {
    // A capacity of 0 must leave here, or capacity - 1 below would wrap round to a huge count.
    if (!buffer || capacity == 0) return 0;
    // One unit is kept for the terminator: five units of text into a capacity of 4 copies three.
    const size_t count = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = u'\0';
    return count;
}
