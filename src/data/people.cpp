/*
 * Keeps people sorted by one column and direction, and finds them by a key that survives edits and
 * reloads of unchanged records. The rows own the people in the order shown; a map from key to
 * pointer refers to the same objects, so the two have to change together. Load replaces the whole
 * set, while Add, Replace and Remove place a single row by binary search, which works only while
 * the rows are sorted by their current texts.
 */
#include "data/people.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "data/list_columns.h"
#include "data/list_compare.h"

namespace {

// Records told apart by every field, the number included: a reload matches
// the people read again with those held.
struct ItemHash {
    // Has to use no field that ItemEqual ignores, or equal records could hash differently and a
    // reload would miss them.
    size_t operator()(const CItem* item) const {
        size_t hash = std::hash<std::u16string>()(item->m_strName);
        const auto mix = [&hash](size_t value) {
            hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
        };
        mix(std::hash<std::u16string>()(item->m_strEmail));
        mix(static_cast<size_t>(static_cast<uint32_t>(item->m_nNumber)));
        mix(static_cast<size_t>(static_cast<uint32_t>(item->m_nDay)));
        mix(static_cast<size_t>(static_cast<uint32_t>(item->m_nMonth)));
        mix(static_cast<size_t>(static_cast<uint32_t>(item->m_nYear)));
        mix(item->m_bMale ? 1 : 0);
        return hash;
    }
};

// A difference in any field makes the record a new person to Load: one whose email was edited in
// the file gets a fresh key.
struct ItemEqual {
    bool operator()(const CItem* a, const CItem* b) const {
        return a->m_nNumber == b->m_nNumber && a->m_strName == b->m_strName && a->m_nDay == b->m_nDay &&
               a->m_nMonth == b->m_nMonth && a->m_nYear == b->m_nYear && a->m_bMale == b->m_bMale &&
               a->m_strEmail == b->m_strEmail;
    }
};

// The keys of the people held with one record, in file order, and how many
// the people read again have taken.
struct HeldKeys {
    std::vector<PersonKey> keys;
    size_t taken = 0;
};

} // namespace

CPeople::CPeople(const Date& today, bool shortDates, uint8_t sortColumn, bool ascending)
    : m_today(today), m_bShortDates(shortDates), m_nSortColumn(sortColumn), m_bAscending(ascending) {}

CPeople::CPeople(CPeople&&) noexcept = default;
CPeople& CPeople::operator=(CPeople&&) noexcept = default;
CPeople::~CPeople() = default;

int CPeople::CompareRows(std::u16string_view cellA, uint64_t placeA, std::u16string_view cellB,
                         uint64_t placeB, uint8_t sortColumn, bool ascending) {
    // A column number past the last one skips the texts and leaves plain file order. The tie-break
    // below ignores the direction: two equal names at places 4 and 7 show 4 first, ascending or
    // descending.
    if (sortColumn < kListColumnCount) {
        const int byText =
            CompareCellTexts(cellA, cellB, SortParam(SortKindForColumn(sortColumn), ascending));
        if (byText != 0) return byText;
    }
    return placeA < placeB ? -1 : (placeA > placeB ? 1 : 0);
}

bool CPeople::Before(const CPerson& a, const CPerson& b) const {
    return CompareRows(a.m_texts.Column(m_nSortColumn), a.m_nPlace, b.m_texts.Column(m_nSortColumn),
                       b.m_nPlace, m_nSortColumn, m_bAscending) < 0;
}

// Only builds the person; the caller enters it in the rows and in the key map. The texts are made
// here because sorting reads them.
std::unique_ptr<CPerson> CPeople::MakePerson(CPersonRecord record, PersonKey key, uint64_t place) const {
    auto person = std::make_unique<CPerson>();
    person->m_item = std::move(record.m_item);
    person->m_source = std::move(record.m_source);
    MakeRowTexts(person->m_item, m_today, m_bShortDates, person->m_texts);
    person->m_nKey = key;
    person->m_nPlace = place;
    return person;
}

void CPeople::Load(CPersonRecords records) {
    std::unordered_map<const CItem*, HeldKeys, ItemHash, ItemEqual> held;
    // Equal records compare equal in every column, so the order shown
    // already has them in file order.
    for (const auto& row : m_rows)
        held[&row->m_item].keys.push_back(row->m_nKey);

    std::vector<std::unique_ptr<CPerson>> rows;
    rows.reserve(records.size());
    std::unordered_map<PersonKey, CPerson*> byKey;
    byKey.reserve(records.size());
    uint64_t place = 0;
    for (CPersonRecord& record : records) {
        PersonKey key = 0;
        // Equal records take the held keys in turn: if two were held with keys 5 and 8 and three
        // are read now, they get 5, 8 and a new key.
        const auto same = held.empty() ? held.end() : held.find(&record.m_item);
        if (same != held.end() && same->second.taken < same->second.keys.size())
            key = same->second.keys[same->second.taken++];
        else
            key = m_nNextKey++;
        // The lookup had to come first, as this moves the record's contents away.
        rows.push_back(MakePerson(std::move(record), key, place++));
        // The map keeps the person's heap address, which stays the same when sorting moves the
        // owning pointers about.
        byKey.emplace(key, rows.back().get());
    }
    // The old rows go only now: the map above points into them.
    held.clear();
    m_rows = std::move(rows);
    m_byKey = std::move(byKey);
    // Places start again from 0 with each load, so after three records the next one added gets
    // place 3. Keys keep counting up instead, so a dropped person's key is not handed to someone
    // else.
    m_nNextPlace = place;
    Sort();
}

void CPeople::SetDay(const Date& today) {
    if (today.year == m_today.year && today.month == m_today.month && today.day == m_today.day) return;
    m_today = today;
    // The texts come before the sort, which compares them.
    MakeTexts();
    Sort();
}

void CPeople::SetShortDates(bool shortDates) {
    if (shortDates == m_bShortDates) return;
    m_bShortDates = shortDates;
    MakeTexts();
    Sort();
}

// The texts do not depend on the order, so sorting alone is enough.
void CPeople::SetOrder(uint8_t sortColumn, bool ascending) {
    if (sortColumn == m_nSortColumn && ascending == m_bAscending) return;
    m_nSortColumn = sortColumn;
    m_bAscending = ascending;
    Sort();
}

void CPeople::MakeTexts() {
    for (const auto& row : m_rows)
        MakeRowTexts(row->m_item, m_today, m_bShortDates, row->m_texts);
}

void CPeople::Sort() {
    // Every place differs, so no two rows compare equal: the order is
    // complete, and an unstable sort gives the one order there is.
    std::sort(m_rows.begin(), m_rows.end(),
              [this](const std::unique_ptr<CPerson>& a, const std::unique_ptr<CPerson>& b) {
                  return Before(*a, *b);
              });
}

// The index of the first row that does not go before person: its own index when it is in the rows,
// otherwise where to insert it, which is the row count when it goes last.
size_t CPeople::SortedPlace(const CPerson& person) const {
    const auto at = std::lower_bound(
        m_rows.begin(), m_rows.end(), person,
        [this](const std::unique_ptr<CPerson>& row, const CPerson& p) { return Before(*row, p); });
    return static_cast<size_t>(at - m_rows.begin());
}

size_t CPeople::InsertSorted(std::unique_ptr<CPerson> person) {
    const size_t index = SortedPlace(*person);
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(index), std::move(person));
    return index;
}

// The pointer holds until the person is removed or the next Load. Replace keeps the object and
// changes its contents.
const CPerson* CPeople::Find(PersonKey key) const {
    const auto found = m_byKey.find(key);
    return found == m_byKey.end() ? nullptr : found->second;
}

std::optional<size_t> CPeople::IndexOf(PersonKey key) const {
    const CPerson* person = Find(key);
    if (!person) return std::nullopt;
    // The row itself is the one place where it compares equal.
    return SortedPlace(*person);
}

size_t CPeople::Add(CPersonRecord person) {
    const PersonKey key = m_nNextKey++;
    // The new place is higher than all others, so among equal cells the added person comes last.
    std::unique_ptr<CPerson> added = MakePerson(std::move(person), key, m_nNextPlace++);
    // The address has to be taken before the next line gives up ownership.
    m_byKey.emplace(key, added.get());
    return InsertSorted(std::move(added));
}

std::optional<size_t> CPeople::Replace(PersonKey key, CPersonRecord person) {
    // The old index must be found before the texts change, because the search compares by them.
    const std::optional<size_t> index = IndexOf(key);
    if (!index) return std::nullopt;
    // This leaves a null pointer in the rows, erased at once, before a comparison could follow it.
    // The row stays out while its texts change, so the search for its new index sees only sorted
    // rows. Its key and place remain as they were.
    std::unique_ptr<CPerson> row = std::move(m_rows[*index]);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(*index));
    row->m_item = std::move(person.m_item);
    row->m_source = std::move(person.m_source);
    MakeRowTexts(row->m_item, m_today, m_bShortDates, row->m_texts);
    return InsertSorted(std::move(row));
}

std::optional<size_t> CPeople::Remove(PersonKey key) {
    // Has to run before the key is erased, since IndexOf looks the person up in the map.
    const std::optional<size_t> index = IndexOf(key);
    if (!index) return std::nullopt;
    m_byKey.erase(key);
    // The person is destroyed here. The other places are not renumbered; a gap does no harm, as
    // only their order counts.
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(*index));
    return index;
}
