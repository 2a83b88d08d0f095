#pragma once
#include "data/calendar.h"
#include "data/item.h"

class CListCtrl;

// Rebuilds every row of list from items, in array order: the name with the
// person's image (0 man, 1 woman), the Birthday, Days Left and Age texts as
// of today, and the record's address as the row's item data.
void FillListRows(CListCtrl& list, const CItemArray& items, const Date& today, bool shortDates);
