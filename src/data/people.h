#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/calendar.h"
#include "data/item.h"
#include "data/record_source.h"
#include "data/row_texts.h"

// A person as the data file holds him: his record and where it was read
// from (a person not read from a file has an unknown source).
struct CPersonRecord {
    CItem m_item;
    RecordSource m_source;
};
using CPersonRecords = std::vector<CPersonRecord>;

// Names one person of a CPeople while it holds him. A key is never given
// twice by one CPeople; an edit keeps it, and so does a reload for a person
// whose record reads as before.
using PersonKey = uint64_t;

// One person of the list, with the texts his row shows.
struct CPerson {
    CItem m_item;
    RecordSource m_source;
    RowTexts m_texts; // as of the people's day and date style
    PersonKey m_nKey = 0;
    // Grows down the file; a person added goes after everyone. Rows that
    // compare equal are shown in this order.
    uint64_t m_nPlace = 0;
};

// The people of the list: everyone read from the data file, the texts of
// their rows for one day in one date style, and their order by one column
// in one direction. The list, the reminder check and the console all take
// the people in this order. Editing changes the people here, and the views
// follow.
class CPeople {
  public:
    CPeople(const Date& today, bool shortDates, uint8_t sortColumn, bool ascending);
    CPeople(const CPeople&) = delete;
    CPeople& operator=(const CPeople&) = delete;
    CPeople(CPeople&&) noexcept;
    CPeople& operator=(CPeople&&) noexcept;
    ~CPeople();

    // Everyone anew, in file order (a read of the data file). A person whose
    // record (CItem, every field) is that of a person held now keeps his
    // key; of several equal records, the first keeps the first one's key.
    void Load(CPersonRecords records);

    // Each makes the texts (or the order) anew; nothing happens when the
    // value stays.
    void SetDay(const Date& today);
    void SetShortDates(bool shortDates);
    // A column outside the list (above 3) finds all rows equal: file order.
    void SetOrder(uint8_t sortColumn, bool ascending);

    const Date& Day() const { return m_today; }
    bool ShortDates() const { return m_bShortDates; }
    uint8_t SortColumn() const { return m_nSortColumn; }
    bool SortAscending() const { return m_bAscending; }

    // The rows in the order shown.
    size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    const CPerson& Row(size_t index) const { return *m_rows[index]; }
    // Where a person's row is shown, or none when no one has the key.
    std::optional<size_t> IndexOf(PersonKey key) const;
    // The person with the key, or null.
    const CPerson* Find(PersonKey key) const;

    // Editing. Each returns the place in the order shown of the row it
    // changed, and costs a search and a move of the rows in between: no sort.
    // Add: a new person, after everyone in file order, with a new key.
    size_t Add(CPersonRecord person);
    // Replace: the record of the person with the key, who keeps his key and
    // his place in the file; none when no one has the key.
    std::optional<size_t> Replace(PersonKey key, CPersonRecord person);
    // Remove: the place the row had; none when no one has the key.
    std::optional<size_t> Remove(PersonKey key);

    // The list's one comparison of two rows, by their texts in the sort
    // column (CompareCellTexts: numbers for every column but the name), the
    // other way round when descending, and rows that compare equal by their
    // place in the file, whatever the direction. Negative when row a goes
    // first; 0 only for the same place.
    static int CompareRows(std::u16string_view cellA, uint64_t placeA, std::u16string_view cellB,
                           uint64_t placeB, uint8_t sortColumn, bool ascending);
    // True when row a goes before row b in the order shown.
    bool Before(const CPerson& a, const CPerson& b) const;

  private:
    std::unique_ptr<CPerson> MakePerson(CPersonRecord record, PersonKey key, uint64_t place) const;
    // Where a row goes (or is) in m_rows, found by the comparison.
    size_t SortedPlace(const CPerson& person) const;
    size_t InsertSorted(std::unique_ptr<CPerson> person);
    void MakeTexts();
    void Sort();

    Date m_today;
    bool m_bShortDates;
    uint8_t m_nSortColumn;
    bool m_bAscending;
    // Owned, in the order shown.
    std::vector<std::unique_ptr<CPerson>> m_rows;
    std::unordered_map<PersonKey, CPerson*> m_byKey;
    PersonKey m_nNextKey = 1;
    uint64_t m_nNextPlace = 0;
};
