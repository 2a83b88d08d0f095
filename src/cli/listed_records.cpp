#include "cli/listed_records.h"

#include "data/list_columns.h"

namespace {

// Days left never reach 400, and ages of this era stay far below this.
constexpr uint64_t kGroupCount = 4096;

} // namespace

CListedRecords::CListedRecords(bool withEmail, const Date& today, bool shortDates, int column, bool ascending)
    : m_today(today), m_bShortDates(shortDates), m_column(column), m_bAscending(ascending),
      m_maker(withEmail), m_rest(withEmail) {}

void CListedRecords::Add(const RecordParts& parts) {
    m_item.m_nDay = parts.day;
    m_item.m_nMonth = parts.month;
    m_item.m_nYear = parts.year;
    uint64_t key = 0;
    // The names decide by their texts: no number groups them.
    if (m_column != ColumnName && RowSortKey(m_item, m_today, m_bShortDates, m_column, key) &&
        key < kGroupCount) {
        const auto group = static_cast<size_t>(key);
        if (group >= m_groups.size()) m_groups.resize(group + 1);
        m_groups[group].Append(m_arena, parts);
    } else {
        m_rest.Add(parts);
    }
    ++m_size;
}
