#pragma once
#include <cstddef>
#include <vector>

#include "cli/record_store.h"
#include "data/calendar.h"

// One row of the sorted list: its record and the record's place in the file.
struct CSortedRow {
    const CStoredRecord* record;
    size_t index;
};

// The rows' list order: sorted by the texts of one column under the list's
// comparison, rows that compare equal kept in file order.
std::vector<CSortedRow> SortRows(const CRecordStore& store, const Date& today, bool shortDates, int column,
                                 bool ascending);
