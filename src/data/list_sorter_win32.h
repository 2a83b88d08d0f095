#pragma once
#include <windows.h>

#include <cstdint>

class CListCtrl;

// Sorts the rows of a list filled by FillListRows by one column's texts, as
// the rows hold them: the list is not asked for a single text. The list
// keeps each row's selection and focus with it.
class CListSorter {
  public:
    CListSorter(CListCtrl* list, uint8_t column);
    CListSorter(const CListSorter&) = delete;
    CListSorter& operator=(const CListSorter&) = delete;
    virtual ~CListSorter() = default;

    // kind: 1 number, 2 text (see CompareCellTexts).
    virtual void Sort(bool ascending, int kind);

  private:
    // The list's comparison of two rows' item data; sorter is this object.
    static int CALLBACK CompareFunction(LPARAM entry1, LPARAM entry2, LPARAM sorter) noexcept;

    CListCtrl* m_pList;
    uint8_t m_nColumn;
    intptr_t m_nSortParam = 0;
};
