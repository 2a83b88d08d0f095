#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/large_memory.h"
#include "cli/record_store.h"
#include "data/calendar.h"

// The list order of a store's rows: the order of the people's one
// comparison (CPeople::CompareRows) on the texts of one column, rows that
// compare equal in file order. The numbers of the number columns and the
// prefixes of the names are shortcuts to that order, which the data file's
// fuzz target holds against the people's own.
class CRowOrder {
  public:
    CRowOrder(const CRecordStore& store, const Date& today, bool shortDates, int column, bool ascending);

    size_t Size() const { return m_order.size(); }
    // The record of the row shown at place k, and its place in the file.
    const CStoredRecord& Record(size_t k) const { return *m_records[k]; }
    size_t Index(size_t k) const { return m_order[k]; }
    // Asks for the record of place k ahead of its use.
    void Prefetch(size_t k) const {
        if (k >= m_records.size()) return;
        // A record with its name often reaches into the next cache line.
        // Only addresses are handed on: the one past the start may lie past
        // the record, which a prefetch never reads nor faults on.
        const auto record = reinterpret_cast<uintptr_t>(m_records[k]);
        __builtin_prefetch(reinterpret_cast<const void*>(record));
        __builtin_prefetch(reinterpret_cast<const void*>(record + 40));
    }

  private:
    void OrderByName(bool ascending);
    void OrderByNumber(const Date& today, bool shortDates, int column, bool ascending);
    void OrderByCellTexts(const Date& today, bool shortDates, int column, bool ascending);

    CLargeArray<const CStoredRecord*> m_records; // in file order, once ordered in list order
    CLargeArray<uint32_t> m_order;               // file places in list order
};

// The number the list's comparison sees in a row's cell (DigitNumberValue)
// of every column but the name; false when it has more digits than 64 bits
// hold.
bool RowSortKey(const CItem& item, const Date& today, bool shortDates, int column, uint64_t& key);

// One row of the sorted list: its record and the record's place in the file.
struct CSortedRow {
    const CStoredRecord* record;
    size_t index;
};

// The same order as a list of rows.
std::vector<CSortedRow> SortRows(const CRecordStore& store, const Date& today, bool shortDates, int column,
                                 bool ascending);
