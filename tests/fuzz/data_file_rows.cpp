/*
 * Checks list rows, the record store and the list orders against results worked out here by
 * simpler means. CheckRows walks the calendar once from today, then makes each item's texts and
 * compares them with the item and the walk. Its rows must stay parallel to the items, because
 * CheckStoreAndOrder takes both and looks up texts by record index. That second step stores the
 * items, reads them back in file order, and then compares three sorted lists with each other and
 * with the cell texts.
 */
#include "data_file_rows.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/listed_records.h"
#include "cli/record_store.h"
#include "cli/row_order.h"
#include "data/list_columns.h"
#include "data/list_compare.h"
#include "data/people.h"
#include "fuzz_support.h"
#include "reminders/reminder_rule.h"

// The month must be 1 to 12, as it indexes the table unchecked. Century years get no exception, so
// February 1900 has 29 days here, and so has February of year 0.
int MonthLength(int month, int year) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
}

namespace {

// Days from today to the next time each (month, day) comes round, found by
// walking the calendar a day at a time. 29 February counts as 1 March in a
// year without it (but not on today's 1 March: that birthday has passed).
struct CalendarWalk {
    // Both tables are indexed directly by month and day, so row 0 and column 0 stay unused. A days
    // entry of -1 means not reached, and the year entry beside it is then unset and must not be
    // read.
    int days[13][32];
    int year[13][32];
};

void WalkFrom(const Date& today, CalendarWalk& walk) {
    for (auto& row : walk.days)
        std::fill(std::begin(row), std::end(row), -1);
    Date date = today;
    for (int k = 0; k <= 400; ++k) {
        auto reach = [&](int month, int day) {
            // The first visit wins: today keeps 0, and days met a second time near the end of the
            // walk keep their nearer distance.
            if (walk.days[month][day] >= 0) return;
            walk.days[month][day] = k;
            walk.year[month][day] = date.year;
        };
        reach(date.month, date.day);
        if (k > 0 && date.month == 3 && date.day == 1 && date.year % 4 != 0) reach(2, 29);
        if (++date.day > MonthLength(date.month, date.year)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
}

// A decimal text as AppendDecimal writes it: an optional minus sign, then at
// least minDigits digits, with leading zeros only to reach minDigits.
bool ReadDecimal(std::u16string_view text, size_t minDigits, int64_t& value) {
    // The sign is taken off first, so minDigits and the length limit count digits alone.
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) text.remove_prefix(1);
    // Eighteen digits always fit in 64 bits, so the sum below cannot overflow.
    if (text.empty() || text.size() > 18 || !AllDigits(text)) return false;
    value = 0;
    for (char16_t c : text)
        value = value * 10 + (c - u'0');
    // Zero has one spelling, so "-0" is refused.
    if (negative && value == 0) return false;
    const size_t natural = std::to_string(value).size();
    // The width must be exact: with minDigits 2, "07" and "123" pass, while "7" and "007" fail.
    if (text.size() != std::max(natural, minDigits)) return false;
    if (negative) value = -value;
    return true;
}

// Splits the text at its separator and reads each part back, instead of building the expected text
// and comparing. The item needs a nonzero day and month, though they may lie outside the calendar.
template <class Where>
void CheckDateText(const std::u16string& text, const CItem& item, bool shortDates, Where where) {
    static const char16_t* const months[12] = {u"January",   u"February", u"March",    u"April",
                                               u"May",       u"June",     u"July",     u"August",
                                               u"September", u"October",  u"November", u"December"};
    auto what = [&] { return where() + ": date text " + Shown(text); };
    std::vector<std::u16string_view> parts;
    std::u16string_view rest = text;
    const char16_t separator = shortDates ? u'.' : u' ';
    for (size_t at; (at = rest.find(separator)) != std::u16string_view::npos;) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    // The remainder is kept even when empty, so "07.03." splits into "07", "03" and an empty third
    // part.
    parts.push_back(rest);
    // Without a year: "7 March", or "07.03." with nothing after the last dot.
    const bool yearless = item.m_nYear == 0;
    // The count comes first because the checks below index the parts by position.
    FUZZ_CHECK(parts.size() == (yearless && !shortDates ? 2 : 3), what());
    int64_t day = 0, month = 0, year = 0;
    FUZZ_CHECK(ReadDecimal(parts[0], shortDates ? 2 : 1, day) && day == item.m_nDay, what());
    if (yearless)
        FUZZ_CHECK(!shortDates || parts[2].empty(), what());
    else
        FUZZ_CHECK(ReadDecimal(parts[2], 1, year) && year == item.m_nYear, what());
    // A month without a name, such as 13, is expected as a number in the long form too.
    if (!shortDates && item.m_nMonth >= 1 && item.m_nMonth <= 12)
        FUZZ_CHECK(parts[1] == months[item.m_nMonth - 1], what());
    else
        FUZZ_CHECK(ReadDecimal(parts[1], shortDates ? 2 : 1, month) && month == item.m_nMonth, what());
}

// Year 0 gives February its 29 days, so the item's own year plays no part: 29 February 1985 is
// real, 30 February is not.
bool IsRealDate(const CItem& item) {
    // 29 February is real in every year: it counts as 1 March in the others.
    return item.m_nMonth >= 1 && item.m_nMonth <= 12 && item.m_nDay >= 1 &&
           item.m_nDay <= MonthLength(item.m_nMonth, 0);
}

// Goes from loose to strict: every dated row must read back and stay within wide bounds, and only
// real dates are then held to the calendar walk.
void CheckRow(const CItem& item, const RowTexts& row, const RowSetting& setting, const CalendarWalk& walk,
              size_t index) {
    auto where = [index] { return "row " + std::to_string(index); };
    FUZZ_CHECK(row.name == item.m_strName, where() + ": name");
    const bool due = IsDue(row.daysLeft, setting.notifyDays);
    // One missing half is enough to make the whole date missing: all three texts become a dash,
    // whatever the year says, and the row is never due.
    if (item.m_nDay == 0 || item.m_nMonth == 0) {
        FUZZ_CHECK(row.birthday == u"-" && row.daysLeft == u"-" && row.age == u"-", where() + ": no date");
        FUZZ_CHECK(!due, where() + ": due without a date");
        return;
    }
    int64_t daysLeft = 0, age = 0;
    FUZZ_CHECK(ReadDecimal(row.daysLeft, 1, daysLeft), where() + ": Days Left " + Shown(row.daysLeft));
    CheckDateText(row.birthday, item, setting.shortDates, where);
    const bool yearless = item.m_nYear == 0;
    // Widened before subtracting, so an extreme year in the item cannot overflow the difference.
    const int64_t years = int64_t{setting.today.year} - item.m_nYear;
    if (yearless) {
        FUZZ_CHECK(row.age == u"-", where() + ": Age without a year " + Shown(row.age));
    } else {
        FUZZ_CHECK(ReadDecimal(row.age, 1, age), where() + ": Age " + Shown(row.age));
        // Either side of the birthday is accepted here, since this also runs for dates the walk
        // does not know.
        FUZZ_CHECK(age == years || age == years - 1, where() + ": Age " + std::to_string(age));
    }
    // Days and months outside the calendar simply enter the arithmetic;
    // from two characters of the file it stays within a year or two.
    FUZZ_CHECK(daysLeft >= -400 && daysLeft <= 900, where() + ": Days Left " + std::to_string(daysLeft));
    // Both ends count: with a lead time of 3, rows with 0 to 3 days left are due and 4 is not.
    // Negative days are never due.
    FUZZ_CHECK(due == (daysLeft >= 0 && daysLeft <= setting.notifyDays),
               where() + ": due " + std::to_string(due) + " with Days Left " + std::to_string(daysLeft) +
                   " and lead time " + std::to_string(setting.notifyDays));
    // A date such as 31 February stops here; beyond this point month and day are valid indexes
    // into the walk.
    if (!IsRealDate(item)) return;
    const int expectedDays = walk.days[item.m_nMonth][item.m_nDay];
    FUZZ_CHECK(daysLeft >= 0 && daysLeft <= 366 && daysLeft == expectedDays,
               where() + ": Days Left " + std::to_string(daysLeft) + ", the calendar says " +
                   std::to_string(expectedDays));
    // One year less while the birthday is still to come this year.
    const bool toCome = expectedDays > 0 && walk.year[item.m_nMonth][item.m_nDay] == setting.today.year;
    // On 10 June 2024, someone born on 11 June 1990 is 33, as the next birthday falls in 2024;
    // someone born on 9 June 1990 is 34, as it falls in 2025.
    FUZZ_CHECK(yearless || age == years - (toCome ? 1 : 0), where() + ": Age " + std::to_string(age));
}

} // namespace

std::vector<RowTexts> CheckRows(const std::vector<CItem>& items, const RowSetting& setting) {
    CalendarWalk walk;
    // The walk depends only on today, so one serves all items.
    WalkFrom(setting.today, walk);
    std::vector<RowTexts> rows;
    rows.reserve(items.size());
    for (const CItem& item : items) {
        rows.push_back(MakeRowTexts(item, setting.today, setting.shortDates));
        CheckRow(item, rows.back(), setting, walk, rows.size() - 1);
    }
    return rows;
}

// Expects one row per item in the same order, as CheckRows returns them.
void CheckStoreAndOrder(const std::vector<CItem>& items, const std::vector<RowTexts>& rows,
                        const RowSetting& setting) {
    CRecordStore store;
    for (const CItem& item : items)
        store.Add(item);
    FUZZ_CHECK(store.Size() == items.size(), "store size");
    // Holds addresses inside the store, in file order. Sorted rows are later matched by these
    // addresses, so the store must not change after this pass.
    std::vector<const CStoredRecord*> stored;
    // Shared by all records: a field that To left unset would still hold the previous record's
    // value and show up as a mismatch.
    CItem back;
    store.ForEach([&](const CStoredRecord& record) {
        auto where = [&] { return "stored record " + std::to_string(stored.size()); };
        // Checked before the item is looked up, so a surplus record is reported and not read past
        // the end.
        FUZZ_CHECK(stored.size() < items.size(), where() + ": too many");
        const CItem& item = items[stored.size()];
        record.To(back);
        FUZZ_CHECK(back.m_strName == item.m_strName && back.m_strEmail == item.m_strEmail,
                   where() + ": texts");
        FUZZ_CHECK(back.m_nDay == item.m_nDay && back.m_nMonth == item.m_nMonth &&
                       back.m_nYear == item.m_nYear && back.m_bMale == item.m_bMale,
                   where() + ": fields");
        stored.push_back(&record);
    });
    FUZZ_CHECK(stored.size() == items.size(), "stored records: " + std::to_string(stored.size()));

    // 255 tries a column number far beyond the small ones.
    for (int column : {0, 1, 2, 3, 255}) {
        for (bool ascending : {true, false}) {
            auto where = [&] {
                return "column " + std::to_string(column) + (ascending ? " ascending" : " descending");
            };
            const std::vector<CSortedRow> order =
                SortRows(store, setting.today, setting.shortDates, column, ascending);
            FUZZ_CHECK(order.size() == items.size(), where() + ": rows");
            std::vector<bool> seen(items.size());
            for (const CSortedRow& row : order) {
                // With the sizes equal, indexes in range and none repeated, every record appears
                // exactly once. For three items, the order 0, 2, 2 fails at its last row.
                FUZZ_CHECK(row.index < items.size() && !seen[row.index] && row.record == stored[row.index],
                           where() + ": not a permutation");
                seen[row.index] = true;
            }
            // The console's list, ordered as it is read, gives the same rows.
            CListedRecords listed(true, setting.today, setting.shortDates, column, ascending);
            for (const CItem& item : items)
                listed.Add(item);
            size_t row = 0;
            listed.ForEach([&](const CStoredRecord& record) {
                FUZZ_CHECK(row < order.size(), where() + ": too many listed rows");
                // The listed record is compared by its fields, as it comes from another container
                // and carries no index here. The counter moves on at once, hence the row - 1 in
                // the message.
                const CStoredRecord& expected = *order[row++].record;
                FUZZ_CHECK(record.day == expected.day && record.month == expected.month &&
                               record.year == expected.year && record.male == expected.male &&
                               record.Name() == expected.Name() && record.Email() == expected.Email(),
                           where() + ": listed row " + std::to_string(row - 1) + " is another record");
            });
            FUZZ_CHECK(row == order.size() && listed.Size() == order.size(), where() + ": listed rows");
            // The console's order is the people's: the window's list, made of
            // the same records, shows them in the same order.
            CPeople people(setting.today, setting.shortDates, static_cast<uint8_t>(column), ascending);
            CPersonRecords records;
            // Built anew for each column and direction, because Load is handed the records by
            // move.
            for (const CItem& item : items)
                records.push_back({item, RecordSource{}});
            people.Load(std::move(records));
            FUZZ_CHECK(people.Size() == order.size(), where() + ": people");
            for (size_t k = 0; k < order.size(); ++k) {
                // Comparing places also catches two identical records that were swapped, which the
                // field comparison above cannot see.
                FUZZ_CHECK(people.Row(k).m_nPlace == order[k].index,
                           where() + ": row " + std::to_string(k) + " is record " +
                               std::to_string(order[k].index) + ", the people's list has record " +
                               std::to_string(people.Row(k).m_nPlace));
            }
            // And that order is the comparison of the texts, ties in file order.
            const intptr_t param = SortParam(SortKindForColumn(column), ascending);
            // Neighbours are enough to compare, and starting at 1 leaves empty and single-row
            // lists with nothing to check.
            for (size_t k = 1; k < order.size(); ++k) {
                const size_t a = order[k - 1].index, b = order[k].index;
                // A column outside the list has no text to fetch, so all its rows count as equal
                // and must stand in file order.
                const int c = column < kListColumnCount
                                  ? CompareCellTexts(rows[a].Column(column), rows[b].Column(column), param)
                                  : 0;
                // The direction is already in param, so a negative result means the right order
                // both ways. Ties do not turn round: equal names at 2 and 5 stay 2 then 5 when
                // descending.
                FUZZ_CHECK(c < 0 || (c == 0 && a < b), where() + ": rows " + std::to_string(a) + " then " +
                                                           std::to_string(b) + ", comparison " +
                                                           std::to_string(c));
            }
        }
    }
}
