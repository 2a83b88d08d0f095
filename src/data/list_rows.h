#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "data/calendar.h"
#include "data/item.h"
#include "data/row_texts.h"

// One row of the birthday list: its record and the texts it shows, made
// when the list is filled. The list shows these texts and sorts by them, and
// the reminder check reads them, so all three agree until the next fill.
struct CListRow {
    const CItem* m_pItem = nullptr;
    RowTexts m_texts;
};

using CListRows = std::vector<CListRow>;

// The rows of items in array order, with their texts as of today.
CListRows MakeListRows(const CItemArray& items, const Date& today, bool shortDates);

// Copies text into a caller's buffer of capacity code units, cut to fit and
// always terminated; returns the units copied. A buffer of no capacity gets
// nothing.
size_t CopyCellText(std::u16string_view text, char16_t* buffer, size_t capacity);
