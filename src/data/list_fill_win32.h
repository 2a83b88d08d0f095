#pragma once
#include <windows.h>

#include <commctrl.h>

#include "data/list_rows.h"

class CListCtrl;

// Rebuilds every row of list from rows, in their order: the person's image
// (0 man, 1 woman), the row's address as its item data, and no texts of its
// own: the list asks for them as it needs them, and the parent hands the
// request to SupplyRowText. rows must outlive the list's rows.
void FillListRows(CListCtrl& list, const CListRows& rows);

// The row a list item's data stands for: set by FillListRows, or null.
inline const CListRow* RowOfItemData(LPARAM data) {
    return reinterpret_cast<const CListRow*>(data);
}

// Answers the list's request for a cell's text (LVN_GETDISPINFOW) from the
// row that is the item's data.
void SupplyRowText(NMLVDISPINFOW& request);
