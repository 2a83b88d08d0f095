#include "cli/row_order.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/list_compare.h"
#include "data/row_texts.h"
#include "data/text_codecs.h"

namespace {

// Kind 1 on a million rows: each row's number is taken once. A number too
// long for 64 bits is marked, and any pair holding one is compared from its
// texts by the list's own rule.
constexpr uint64_t kLongNumber = UINT64_MAX;

struct NumberEntry {
    uint64_t key;
    size_t index;
};

std::vector<size_t> SortByNumber(const CRecordStore& store, const Date& today, bool shortDates, int column,
                                 intptr_t param) {
    CItem item;
    RowTexts texts;
    std::vector<NumberEntry> entries(store.Size());
    for (size_t i = 0; i < store.Size(); ++i) {
        store.GetDate(i, item);
        MakeRowTexts(item, today, shortDates, texts);
        uint64_t value = 0;
        entries[i] = {DigitNumberValue(texts.Column(column), value) ? value : kLongNumber, i};
    }
    RowTexts textsA, textsB;
    CItem itemA, itemB;
    const int sign = param >= 0 ? 1 : -1;
    std::stable_sort(entries.begin(), entries.end(), [&](const NumberEntry& a, const NumberEntry& b) {
        if (a.key != kLongNumber && b.key != kLongNumber) return sign > 0 ? a.key < b.key : b.key < a.key;
        store.GetDate(a.index, itemA);
        store.GetDate(b.index, itemB);
        MakeRowTexts(itemA, today, shortDates, textsA);
        MakeRowTexts(itemB, today, shortDates, textsB);
        return CompareCellTexts(textsA.Column(column), textsB.Column(column), param) < 0;
    });
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].index;
    return order;
}

std::vector<size_t> SortByName(const CRecordStore& store, intptr_t param) {
    std::vector<size_t> order(store.Size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::u16string nameA, nameB;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        DecodeUtf8(store.NameUtf8(a), nameA);
        DecodeUtf8(store.NameUtf8(b), nameB);
        return CompareCellTexts(nameA, nameB, param) < 0;
    });
    return order;
}

} // namespace

std::vector<size_t> SortRows(const CRecordStore& store, const Date& today, bool shortDates, int column,
                             bool ascending) {
    const intptr_t param = SortParam(SortKindForColumn(column), ascending);
    if (column == 0) return SortByName(store, param);
    return SortByNumber(store, today, shortDates, column, param);
}
