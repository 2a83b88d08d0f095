/*
 * Builds one row of texts per record, in the records' order, and copies cell texts into fixed
 * buffers. Rows only point at their records, which must outlive them.
 */
#include "data/list_rows.h"

#include <algorithm>

CListRows MakeListRows(const CItemArray& items, const Date& today, bool shortDates) {
    CListRows rows(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        rows[i].m_pItem = items[i].get();
        MakeRowTexts(*items[i], today, shortDates, rows[i].m_texts);
    }
    return rows;
}

size_t CopyCellText(std::u16string_view text, char16_t* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    // One unit is kept for the terminator: capacity 4 turns "Anna" into "Ann".
    const size_t count = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = u'\0';
    return count;
}
