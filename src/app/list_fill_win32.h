#pragma once
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <vector>

#include "data/people.h"

class CListCtrl;

// The list as a view of the people: one item for each, in their order. An
// item holds nothing of its own: the list asks its parent for every text
// and image (LVN_GETDISPINFOW), which hands the request to SupplyRowText,
// so a change of the people or their order needs no item rewritten.

// Makes the list hold as many items as there are people and draws it anew.
// Items are added or taken away at the end only.
void FillListRows(CListCtrl& list, const CPeople& people);

// Answers the list's request for a cell's text or a row's image (0 man,
// 1 woman) from the row of the people at the item's place.
void SupplyRowText(NMLVDISPINFOW& request, const CPeople& people);

// The people selected in the list and the one with the focus: what a change
// of the people keeps while their rows move.
struct ListSelection {
    std::vector<PersonKey> selected;
    std::optional<PersonKey> focused;
};

// Taken before the people change (the list's places are those of the
// order before); given back after the list is filled again. People who are
// gone drop out.
ListSelection TakeSelection(const CListCtrl& list, const CPeople& people);
void RestoreSelection(CListCtrl& list, const CPeople& people, const ListSelection& selection);

// Selects and focuses the row at index alone and scrolls it into view.
void SelectOnly(CListCtrl& list, int index);
