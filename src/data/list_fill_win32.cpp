#include "data/list_fill_win32.h"

#include "framework/list_ctrl.h"

namespace {

// Painting and scroll bar updates wait until the rows are all in: a list
// that is shown would otherwise redraw for every row.
class CRedrawOff {
  public:
    explicit CRedrawOff(CListCtrl& list) : m_list(list) { m_list.SetRedraw(FALSE); }
    CRedrawOff(const CRedrawOff&) = delete;
    CRedrawOff& operator=(const CRedrawOff&) = delete;
    ~CRedrawOff() {
        m_list.SetRedraw(TRUE);
        ::InvalidateRect(m_list.GetSafeHwnd(), nullptr, TRUE);
    }

  private:
    CListCtrl& m_list;
};

} // namespace

void FillListRows(CListCtrl& list, const CListRows& rows) {
    CRedrawOff redrawOff(list);
    list.DeleteAllItems();
    list.SetItemCount(static_cast<int>(rows.size()));
    int index = 0;
    for (const CListRow& row : rows)
        list.InsertItem(index++, LPSTR_TEXTCALLBACKW, row.m_pItem->m_bMale ? 0 : 1,
                        reinterpret_cast<LPARAM>(&row));
}

void SupplyRowText(NMLVDISPINFOW& request) {
    LVITEMW& item = request.item;
    const CListRow* row = RowOfItemData(item.lParam);
    if (!(item.mask & LVIF_TEXT) || !row || !item.pszText || item.cchTextMax <= 0) return;
    CopyCellText(row->m_texts.Column(item.iSubItem), reinterpret_cast<char16_t*>(item.pszText),
                 static_cast<size_t>(item.cchTextMax));
}
