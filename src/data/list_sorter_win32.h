#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CListCtrl;

// A row's own item data and its text in the sort column, standing in for
// the item data while a sort runs, so comparisons never ask the list.
struct CSortItem {
    LPARAM m_lParam = 0;
    std::u16string m_strText;
};

// Sorts a list by one column's texts. Construction swaps every row's item
// data for a CSortItem; destruction puts the item data back.
class CListSorter {
  public:
    CListSorter(CListCtrl* list, uint8_t column);
    CListSorter(const CListSorter&) = delete;
    CListSorter& operator=(const CListSorter&) = delete;
    virtual ~CListSorter();

    // kind: 1 number, 2 text (see CompareCellTexts).
    virtual void Sort(bool ascending, int kind);

  private:
    static int CALLBACK CompareFunction(LPARAM entry1, LPARAM entry2, LPARAM sortParam) noexcept;

    CListCtrl* m_pList;
    std::vector<std::unique_ptr<CSortItem>> m_items; // owned here, lent to the rows
};
