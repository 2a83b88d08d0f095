#include "cli/row_order.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/list_compare.h"
#include "data/row_texts.h"
#include "data/text_codecs.h"

namespace {

// Rows that compare equal stay in file order: the index breaks every tie,
// so the quicker unstable sort gives the stable order.

// Kind 1 on a million rows: each row's number is taken once. A number too
// long for 64 bits is marked, and any pair holding one is compared from its
// texts by the list's own rule.
constexpr uint64_t kLongNumber = UINT64_MAX;

struct NumberEntry {
    uint64_t key;
    CSortedRow row;
};

std::vector<CSortedRow> SortByNumber(const CRecordStore& store, const Date& today, bool shortDates,
                                     int column, intptr_t param) {
    std::vector<NumberEntry> entries;
    entries.reserve(store.Size());
    CItem item;
    RowTexts texts;
    store.ForEach([&](const CStoredRecord& record) {
        record.DateTo(item);
        MakeRowTexts(item, today, shortDates, texts);
        uint64_t value = 0;
        const uint64_t key = DigitNumberValue(texts.Column(column), value) ? value : kLongNumber;
        entries.push_back({key, {&record, entries.size()}});
    });
    RowTexts textsA, textsB;
    CItem itemA, itemB;
    const int sign = param >= 0 ? 1 : -1;
    std::sort(entries.begin(), entries.end(), [&](const NumberEntry& a, const NumberEntry& b) {
        int order = 0;
        if (a.key != kLongNumber && b.key != kLongNumber) {
            order = a.key == b.key ? 0 : (a.key < b.key ? -sign : sign);
        } else {
            a.row.record->DateTo(itemA);
            b.row.record->DateTo(itemB);
            MakeRowTexts(itemA, today, shortDates, textsA);
            MakeRowTexts(itemB, today, shortDates, textsB);
            order = CompareCellTexts(textsA.Column(column), textsB.Column(column), param);
        }
        return order != 0 ? order < 0 : a.row.index < b.row.index;
    });
    std::vector<CSortedRow> rows;
    rows.reserve(entries.size());
    for (const NumberEntry& entry : entries)
        rows.push_back(entry.row);
    return rows;
}

std::vector<CSortedRow> SortByName(const CRecordStore& store, intptr_t param) {
    std::vector<CSortedRow> rows;
    rows.reserve(store.Size());
    store.ForEach([&rows](const CStoredRecord& record) { rows.push_back({&record, rows.size()}); });
    std::u16string nameA, nameB;
    std::sort(rows.begin(), rows.end(), [&](const CSortedRow& a, const CSortedRow& b) {
        DecodeUtf8(a.record->Name(), nameA);
        DecodeUtf8(b.record->Name(), nameB);
        const int order = CompareCellTexts(nameA, nameB, param);
        return order != 0 ? order < 0 : a.index < b.index;
    });
    return rows;
}

} // namespace

std::vector<CSortedRow> SortRows(const CRecordStore& store, const Date& today, bool shortDates, int column,
                                 bool ascending) {
    const intptr_t param = SortParam(SortKindForColumn(column), ascending);
    if (column == ColumnName) return SortByName(store, param);
    return SortByNumber(store, today, shortDates, column, param);
}
