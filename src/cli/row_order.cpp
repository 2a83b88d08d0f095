#include "cli/row_order.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/list_columns.h"
#include "data/list_compare.h"
#include "data/people.h"
#include "data/row_texts.h"
#include "data/text_codecs.h"

namespace {

uint64_t Magnitude(int64_t number) {
    return number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
}

// Sorts the places 0..n-1 by their keys, stably: a least-significant-digit
// radix sort in 16-bit digits, one pass for keys below 65536.
void SortPlacesByKey(const CLargeArray<uint32_t>& keys, uint32_t maxKey, CLargeArray<uint32_t>& order) {
    const size_t n = keys.size();
    if (n == 0) return;
    constexpr uint32_t kDigit = 1u << 16;
    std::vector<size_t> starts(kDigit);
    const auto scatter = [&](int shift, auto placeAt, CLargeArray<uint32_t>& out) {
        std::fill(starts.begin(), starts.end(), 0);
        for (size_t i = 0; i < n; ++i)
            ++starts[(keys[placeAt(i)] >> shift) & (kDigit - 1)];
        size_t sum = 0;
        for (size_t& start : starts)
            sum += std::exchange(start, sum);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t place = placeAt(i);
            out[starts[(keys[place] >> shift) & (kDigit - 1)]++] = place;
        }
    };
    const auto inFileOrder = [](size_t i) { return static_cast<uint32_t>(i); };
    if (maxKey < kDigit) {
        scatter(0, inFileOrder, order);
        return;
    }
    CLargeArray<uint32_t> low(n);
    scatter(0, inFileOrder, low);
    scatter(
        16, [&low](size_t i) { return low[i]; }, order);
}

// The first four UTF-16 units of a name with A-Z folded, packed so that
// their order is the list's text order; names that agree on them are
// compared whole. A NUL never reaches a name (it ends the line), so a 0
// stands for "no more units".
uint64_t NamePrefixKey(std::string_view name, std::u16string& scratch) {
    // Four characters take at most sixteen bytes of UTF-8.
    DecodeUtf8(name.substr(0, 16), scratch);
    uint64_t key = 0;
    for (size_t i = 0; i < 4; ++i) {
        char16_t unit = i < scratch.size() ? scratch[i] : 0;
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + (u'a' - u'A'));
        key = key << 16 | unit;
    }
    return key;
}

} // namespace

bool RowSortKey(const CItem& item, const Date& today, bool shortDates, int column, uint64_t& key) {
    int64_t number = 0;
    if (column != ColumnBirthday) {
        // A number's text holds the digits of its magnitude, and "-" none.
        key = CellNumber(item, today, column, number) ? Magnitude(number) : 0;
        return true;
    }
    char text[kCellTextMax];
    const char* const end = WriteCellText(text, item, today, shortDates, column);
    return DigitNumberValue(std::string_view(text, static_cast<size_t>(end - text)), key);
}

CRowOrder::CRowOrder(const CRecordStore& store, const Date& today, bool shortDates, int column,
                     bool ascending)
    : m_records(store.Size()), m_order(store.Size()) {
    size_t place = 0;
    store.ForEach([&](const CStoredRecord& record) { m_records[place++] = &record; });
    if (column == ColumnName)
        OrderByName(ascending);
    else
        OrderByNumber(today, shortDates, column, ascending);
    // The records in list order: whoever goes through the rows then reads
    // one array in order, and can ask for the records ahead.
    CLargeArray<const CStoredRecord*> listed(m_records.size());
    for (size_t k = 0; k < listed.size(); ++k)
        listed[k] = m_records[m_order[k]];
    m_records = std::move(listed);
}

void CRowOrder::OrderByName(bool ascending) {
    const size_t n = m_records.size();
    std::vector<uint64_t> prefixes(n);
    std::u16string scratch;
    for (size_t i = 0; i < n; ++i) {
        prefixes[i] = NamePrefixKey(m_records[i]->Name(), scratch);
        m_order[i] = static_cast<uint32_t>(i);
    }
    std::u16string nameA, nameB;
    // The people's comparison, whose file places break every tie, so the
    // quicker unstable sort gives the one order. Names whose prefixes differ
    // compare as their prefixes do.
    std::sort(m_order.begin(), m_order.end(), [&](uint32_t a, uint32_t b) {
        if (prefixes[a] != prefixes[b]) return (prefixes[a] < prefixes[b]) == ascending;
        DecodeUtf8(m_records[a]->Name(), nameA);
        DecodeUtf8(m_records[b]->Name(), nameB);
        return CPeople::CompareRows(nameA, a, nameB, b, ColumnName, ascending) < 0;
    });
}

void CRowOrder::OrderByNumber(const Date& today, bool shortDates, int column, bool ascending) {
    // Each row's number is taken once from its text: the number the
    // people's comparison sees in it, so that a stable sort by the numbers
    // gives its order. Numbers beyond 32 bits (which no date of the file
    // gives) are ordered by the texts themselves.
    const size_t n = m_records.size();
    CLargeArray<uint32_t> keys(n);
    uint32_t maxKey = 0;
    CItem item;
    for (size_t i = 0; i < n; ++i) {
        m_records[i]->DateTo(item);
        uint64_t value = 0;
        if (!RowSortKey(item, today, shortDates, column, value) || value > UINT32_MAX) {
            OrderByCellTexts(today, shortDates, column, ascending);
            return;
        }
        keys[i] = static_cast<uint32_t>(value);
        maxKey = std::max(maxKey, keys[i]);
    }
    // Descending: the complements, sorted the same stable way.
    if (!ascending) {
        for (uint32_t& key : keys)
            key = maxKey - key;
    }
    SortPlacesByKey(keys, maxKey, m_order);
}

void CRowOrder::OrderByCellTexts(const Date& today, bool shortDates, int column, bool ascending) {
    const size_t n = m_records.size();
    for (size_t i = 0; i < n; ++i)
        m_order[i] = static_cast<uint32_t>(i);
    CItem itemA, itemB;
    std::u16string textA, textB;
    std::sort(m_order.begin(), m_order.end(), [&](uint32_t a, uint32_t b) {
        m_records[a]->DateTo(itemA);
        m_records[b]->DateTo(itemB);
        textA.clear();
        textB.clear();
        AppendCellText(textA, itemA, today, shortDates, column);
        AppendCellText(textB, itemB, today, shortDates, column);
        return CPeople::CompareRows(textA, a, textB, b, static_cast<uint8_t>(column), ascending) < 0;
    });
}

std::vector<CSortedRow> SortRows(const CRecordStore& store, const Date& today, bool shortDates, int column,
                                 bool ascending) {
    const CRowOrder order(store, today, shortDates, column, ascending);
    std::vector<CSortedRow> rows;
    rows.reserve(order.Size());
    for (size_t k = 0; k < order.Size(); ++k)
        rows.push_back({&order.Record(k), order.Index(k)});
    return rows;
}
