#pragma once
#include <vector>

#include "reminders/popup/popup_core.h"

// Moves `candidate` up past every rectangle it overlaps, pass after pass,
// until a pass moves it no more. Its left and right edges stay.
PopupRect StackAbove(PopupRect candidate, const std::vector<PopupRect>& occupied);

// Gives a new popup of the given size the lowest place above its default
// corner that the open popups leave to it, by moving up past those it
// overlaps. There is no check against the top of the screen.
void PlaceReminderPopup(CPopupCore& popup, const std::vector<PopupRect>& openPopups, int width, int height);

// The same for any list of (smart) pointers to the open popups.
template <class PopupList>
void PlaceReminderPopup(CPopupCore& popup, const PopupList& openPopups, int width, int height) {
    std::vector<PopupRect> occupied;
    for (const auto& open : openPopups)
        occupied.push_back(open->FullRect());
    PlaceReminderPopup(popup, occupied, width, height);
}
