#pragma once
#include <cstddef>
#include <vector>

#include "cli/record_store.h"
#include "data/calendar.h"

// The rows' list order: sorted by the texts of one column under the list's
// comparison, rows that compare equal kept in file order. Returns the record
// indices in that order.
std::vector<size_t> SortRows(const CRecordStore& store, const Date& today, bool shortDates, int column,
                             bool ascending);
