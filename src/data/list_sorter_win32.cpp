/*
 * Sorts a list control's rows through a callback that gets the sorter itself as its context. Sort
 * stores the signed parameter before it starts the list's sort, since the callback reads it,
 * together with the column, for each pair of rows.
 */
#include "data/list_sorter_win32.h"

#include "data/list_compare.h"
#include "data/list_fill_win32.h"
#include "framework/list_ctrl.h"

CListSorter::CListSorter(CListCtrl* list, uint8_t column) : m_pList(list), m_nColumn(column) {}

void CListSorter::Sort(bool ascending, int kind) {
    m_nSortParam = SortParam(kind, ascending);
    m_pList->SortItems(&CompareFunction, reinterpret_cast<LPARAM>(this));
}

int CALLBACK CListSorter::CompareFunction(LPARAM entry1, LPARAM entry2, LPARAM sorter) noexcept {
    const auto* self = reinterpret_cast<const CListSorter*>(sorter);
    const CListRow* a = RowOfItemData(entry1);
    const CListRow* b = RowOfItemData(entry2);
    // A row of nobody's (no item data) has no texts.
    const std::u16string_view none;
    // Two rows without data compare equal, as both texts are empty.
    return CompareCellTexts(a ? std::u16string_view(a->m_texts.Column(self->m_nColumn)) : none,
                            b ? std::u16string_view(b->m_texts.Column(self->m_nColumn)) : none,
                            self->m_nSortParam);
}
