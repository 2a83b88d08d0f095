#pragma once
#include <string>

#include "data/calendar.h"
#include "data/item.h"
#include "data/list_columns.h"

// The four cells of one list row, exactly as the list shows them.
struct RowTexts {
    std::u16string name;
    std::u16string birthday;
    std::u16string daysLeft;
    std::u16string age;

    const std::u16string& Column(int column) const; // any column outside the list is empty
};

RowTexts MakeRowTexts(const CItem& item, const Date& today, bool shortDates);
// The same into texts whose storage is reused.
void MakeRowTexts(const CItem& item, const Date& today, bool shortDates, RowTexts& texts);
