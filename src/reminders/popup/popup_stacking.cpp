#include "reminders/popup/popup_stacking.h"

PopupRect StackAbove(PopupRect candidate, const std::vector<PopupRect>& occupied) {
    const int height = candidate.Height();
    for (bool moved = true; moved;) {
        moved = false;
        for (const PopupRect& other : occupied) {
            if (!other.Overlaps(candidate)) continue;
            candidate.bottom = other.top;
            candidate.top = other.top - height;
            moved = true;
        }
    }
    return candidate;
}

void PlaceReminderPopup(CPopupCore& popup, const std::vector<PopupRect>& openPopups, int width, int height) {
    const int x = popup.m_nAnchorX;
    const int y = popup.m_nAnchorY;
    const PopupRect placed = StackAbove({x - width, y - height, x, y}, openPopups);
    popup.m_nAnchorY = placed.bottom;
}
