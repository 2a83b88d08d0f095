#include "data/row_texts.h"

namespace {

template <class String>
void AppendCellTo(String& out, const CItem& item, const Date& today, bool shortDates, int column) {
    using Char = typename String::value_type;
    if (column != ColumnBirthday && column != ColumnDaysLeft && column != ColumnAge) return;
    if (!HasDate(item) || (column == ColumnAge && !HasBirthYear(item))) {
        out += Char('-');
        return;
    }
    if (column == ColumnBirthday)
        AppendDate(out, item.m_nDay, item.m_nMonth, item.m_nYear, shortDates);
    else if (column == ColumnDaysLeft)
        AppendDaysLeft(out, today, item.m_nDay, item.m_nMonth);
    else
        AppendAge(out, today, item.m_nDay, item.m_nMonth, item.m_nYear);
}

} // namespace

void AppendCellText(std::u16string& out, const CItem& item, const Date& today, bool shortDates, int column) {
    AppendCellTo(out, item, today, shortDates, column);
}

void AppendCellText(std::string& out, const CItem& item, const Date& today, bool shortDates, int column) {
    AppendCellTo(out, item, today, shortDates, column);
}

const std::u16string& RowTexts::Column(int column) const {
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
