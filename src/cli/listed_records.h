#pragma once
#include <cstddef>
#include <vector>

#include "cli/record_store.h"
#include "cli/row_order.h"
#include "data/calendar.h"
#include "data/item.h"

// The records of one run in the list's order, kept in that order as they
// are read: the order of a number column is mostly a few small numbers
// (days left, ages), so records are grouped by their number as they come,
// each group in file order. Going through them then reads memory in order,
// and no record needs sorting. Records whose number is too large for a group
// (and every record when the names decide) are sorted as a CRowOrder sorts
// them; their numbers are larger than every group's.
class CListedRecords {
  public:
    // withEmail false: the addresses are not kept.
    CListedRecords(bool withEmail, const Date& today, bool shortDates, int column, bool ascending);
    CListedRecords(const CListedRecords&) = delete;
    CListedRecords& operator=(const CListedRecords&) = delete;

    // Each throws std::bad_alloc when memory is exhausted.
    void Add(const CItem& item) { Add(m_maker.From(item)); }
    void Add(const RecordFields<char>& fields, const CFieldDecoder& decoder) {
        Add(m_maker.From(fields, decoder));
    }
    size_t Size() const { return m_size; }

    // Calls visit(record) for every record in list order.
    template <class Visit> void ForEach(Visit visit) const {
        const CRowOrder rest(m_rest, m_today, m_bShortDates, m_column, m_bAscending);
        const auto visitRest = [&] {
            constexpr size_t kAhead = 16;
            for (size_t k = 0; k < kAhead; ++k)
                rest.Prefetch(k);
            for (size_t k = 0; k < rest.Size(); ++k) {
                rest.Prefetch(k + kAhead);
                visit(rest.Record(k));
            }
        };
        if (m_bAscending) {
            for (const CRecordChain& group : m_groups)
                group.ForEach(visit);
            visitRest();
        } else {
            visitRest();
            for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group)
                group->ForEach(visit);
        }
    }

  private:
    void Add(const RecordParts& parts);

    Date m_today;
    bool m_bShortDates;
    int m_column;
    bool m_bAscending;
    CRecordMaker m_maker;
    CRecordArena m_arena;
    std::vector<CRecordChain> m_groups; // by number, up to the largest so far
    CRecordStore m_rest;
    size_t m_size = 0;
    CItem m_item; // the date of a record on its way
};
