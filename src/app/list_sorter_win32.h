#pragma once
#include <cstdint>

#include "data/people.h"

class CListCtrl;

// Sorts the list by one column: orders the people it shows (the list's
// items hold nothing to sort) and has the list follow, the people selected
// and the one with the focus keeping their states.
class CListSorter {
  public:
    CListSorter(CListCtrl* list, CPeople* people, uint8_t column);
    CListSorter(const CListSorter&) = delete;
    CListSorter& operator=(const CListSorter&) = delete;

    void Sort(bool ascending);

  private:
    CListCtrl* m_pList;
    CPeople* m_pPeople;
    uint8_t m_nColumn;
};
