#include "data/list_fill_win32.h"

#include <string>

#include "data/row_texts.h"
#include "framework/list_ctrl.h"
#include "framework/wide_text.h"

void FillListRows(CListCtrl& list, const CItemArray& items, const Date& today, bool shortDates) {
    list.DeleteAllItems();
    int index = 0;
    for (const auto& item : items) {
        const RowTexts texts = MakeRowTexts(*item, today, shortDates);
        const int row = list.InsertItem(index++, ToWide(texts.name).c_str(), item->m_bMale ? 0 : 1);
        if (row < 0) continue;
        list.SetItemText(row, ColumnBirthday, ToWide(texts.birthday).c_str());
        list.SetItemText(row, ColumnDaysLeft, ToWide(texts.daysLeft).c_str());
        list.SetItemText(row, ColumnAge, ToWide(texts.age).c_str());
        list.SetItemData(row, reinterpret_cast<LPARAM>(item.get()));
    }
}
