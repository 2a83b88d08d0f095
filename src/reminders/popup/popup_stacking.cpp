#include "reminders/popup/popup_stacking.h"

Rect StackAbove(Rect candidate, const std::vector<Rect>& occupied) {
    const int height = candidate.Height();
    for (bool moved = true; moved;) {
        moved = false;
        for (const Rect& other : occupied) {
            if (!other.Overlaps(candidate)) continue;
            candidate.bottom = other.top;
            candidate.top = other.top - height;
            moved = true;
        }
    }
    return candidate;
}
