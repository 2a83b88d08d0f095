/*
 * Keeps a list control in step with the people it shows, tying rows to people by index alone.
 * FillListRows only sets how many rows there are, and SupplyRowText answers for each cell when the
 * list asks. Because an index names someone else once the order changes, TakeSelection and
 * RestoreSelection carry selection and focus across by person key. The selection has to be taken
 * before the people change and restored after the rows are filled.
 */
#include "app/list_fill_win32.h"

#include "data/row_texts.h"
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
        // Turning redraw back on does not paint what was missed, so the whole list is invalidated
        // as well.
        m_list.SetRedraw(TRUE);
        ::InvalidateRect(m_list.GetSafeHwnd(), nullptr, TRUE);
    }

  private:
    CListCtrl& m_list;
};

constexpr UINT kSelectionStates = LVIS_SELECTED | LVIS_FOCUSED;

} // namespace

void FillListRows(CListCtrl& list, const CPeople& people) {
    CRedrawOff redrawOff(list);
    const int count = static_cast<int>(people.Size());
    int items = list.GetItemCount();
    // A mere change of order ends here; the destructor of redrawOff still invalidates the list,
    // and the repaint fetches the texts in the new order.
    if (items == count) return;
    // A deletion from the end moves no other item; most of the list goes
    // quicker at once.
    if (items - count > count) {
        // From 100 rows to 30, 70 deletions outnumber the 30 rows kept, so the list is emptied and
        // 30 are inserted; from 100 to 60, only 40 are deleted.
        list.DeleteAllItems();
        items = 0;
    }
    while (items > count)
        list.DeleteItem(--items);
    if (items == count) return;
    // Reserves room for the final count before the inserts; it adds no rows itself.
    list.SetItemCount(count);
    while (items < count)
        list.InsertItem(items++, LPSTR_TEXTCALLBACKW, I_IMAGECALLBACK, 0);
}

void SupplyRowText(NMLVDISPINFOW& request, const CPeople& people) {
    LVITEMW& item = request.item;
    // A request for a row beyond the people is left unanswered rather than read out of range.
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= people.Size()) return;
    const CPerson& person = people.Row(static_cast<size_t>(item.iItem));
    if (item.mask & LVIF_IMAGE) item.iImage = person.m_item.m_bMale ? 0 : 1;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    CopyCellText(person.m_texts.Column(item.iSubItem), reinterpret_cast<char16_t*>(item.pszText),
                 static_cast<size_t>(item.cchTextMax));
}

ListSelection TakeSelection(const CListCtrl& list, const CPeople& people) {
    ListSelection selection;
    const auto keyAt = [&people](int index) -> std::optional<PersonKey> {
        if (index < 0 || static_cast<size_t>(index) >= people.Size()) return std::nullopt;
        return people.Row(static_cast<size_t>(index)).m_nKey;
    };
    // The search begins after the index given, so -1 lets row 0 be found.
    for (int index = list.GetNextItem(-1, LVNI_SELECTED); index >= 0;
         index = list.GetNextItem(index, LVNI_SELECTED)) {
        if (const auto key = keyAt(index)) selection.selected.push_back(*key);
    }
    selection.focused = keyAt(list.GetNextItem(-1, LVNI_FOCUSED));
    return selection;
}

void RestoreSelection(CListCtrl& list, const CPeople& people, const ListSelection& selection) {
    // Nothing to move: the list keeps its states (and an empty list none).
    if (selection.selected.empty() && !selection.focused) return;
    // Index -1 addresses every row. Rows keep their states by position, so without this, someone
    // moved from row 2 to row 5 would leave row 2 selected too.
    list.SetItemState(-1, 0, kSelectionStates);
    for (const PersonKey key : selection.selected) {
        if (const auto index = people.IndexOf(key))
            list.SetItemState(static_cast<int>(*index), LVIS_SELECTED, LVIS_SELECTED);
    }
    // Set apart from the selection, because the focused row need not be a selected one.
    if (selection.focused) {
        if (const auto index = people.IndexOf(*selection.focused))
            list.SetItemState(static_cast<int>(*index), LVIS_FOCUSED, LVIS_FOCUSED);
    }
}

void SelectOnly(CListCtrl& list, int index) {
    // Cleared before the range check, so an index outside the list leaves nothing selected.
    list.SetItemState(-1, 0, kSelectionStates);
    if (index < 0 || index >= list.GetItemCount()) return;
    list.SetItemState(index, kSelectionStates, kSelectionStates);
    // The mark is where a later Shift selection starts from.
    list.SetSelectionMark(index);
    list.EnsureVisible(index, FALSE);
}
