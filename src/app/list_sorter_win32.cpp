/*
 * Reorders the people by one fixed column and refreshes the list; the selection is taken first,
 * while row indexes still match the old order.
 */
#include "app/list_sorter_win32.h"

#include "app/list_fill_win32.h"
#include "framework/list_ctrl.h"

CListSorter::CListSorter(CListCtrl* list, CPeople* people, uint8_t column)
    : m_pList(list), m_pPeople(people), m_nColumn(column) {}

void CListSorter::Sort(bool ascending) {
    const ListSelection selection = TakeSelection(*m_pList, *m_pPeople);
    m_pPeople->SetOrder(m_nColumn, ascending);
    FillListRows(*m_pList, *m_pPeople);
    RestoreSelection(*m_pList, *m_pPeople, selection);
}
