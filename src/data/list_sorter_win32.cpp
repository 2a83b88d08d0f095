#include "data/list_sorter_win32.h"

#include "data/list_compare.h"
#include "framework/list_ctrl.h"

CListSorter::CListSorter(CListCtrl* list, uint8_t column) : m_pList(list) {
    const int rows = m_pList->GetItemCount();
    m_items.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const std::wstring text = m_pList->GetItemText(row, column);
        auto item = std::make_unique<CSortItem>();
        item->m_lParam = m_pList->GetItemData(row);
        item->m_strText.assign(text.begin(), text.end());
        m_pList->SetItemData(row, reinterpret_cast<LPARAM>(item.get()));
        m_items.push_back(std::move(item));
    }
}

CListSorter::~CListSorter() {
    const int rows = m_pList->GetItemCount();
    for (int row = 0; row < rows; ++row) {
        const auto* item = reinterpret_cast<const CSortItem*>(m_pList->GetItemData(row));
        if (item) m_pList->SetItemData(row, item->m_lParam);
    }
}

void CListSorter::Sort(bool ascending, int kind) {
    m_pList->SortItems(&CompareFunction, static_cast<LPARAM>(SortParam(kind, ascending)));
}

int CALLBACK CListSorter::CompareFunction(LPARAM entry1, LPARAM entry2, LPARAM sortParam) noexcept {
    const auto* a = reinterpret_cast<const CSortItem*>(entry1);
    const auto* b = reinterpret_cast<const CSortItem*>(entry2);
    return CompareCellTexts(a->m_strText, b->m_strText, static_cast<intptr_t>(sortParam));
}
