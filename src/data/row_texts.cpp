#include "data/row_texts.h"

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
    if (item.m_nDay == 0 || item.m_nMonth == 0) {
        texts.birthday = texts.daysLeft = texts.age = u"-";
        return;
    }
    AppendDate(texts.birthday, item.m_nDay, item.m_nMonth, item.m_nYear, shortDates);
    AppendDaysLeft(texts.daysLeft, today, item.m_nDay, item.m_nMonth);
    AppendAge(texts.age, today, item.m_nDay, item.m_nMonth, item.m_nYear);
}

RowTexts MakeRowTexts(const CItem& item, const Date& today, bool shortDates) {
    RowTexts texts;
    MakeRowTexts(item, today, shortDates, texts);
    return texts;
}
