#include "reminders/popup/popup_stacking.h"

#include <algorithm>
#include <cstddef>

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

std::vector<Rect> MoveColumn(const std::vector<Rect>& standing, Point from, Point to) {
    std::vector<size_t> order(standing.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // From the bottom up; of two at the same height the earlier first.
    std::stable_sort(order.begin(), order.end(),
                     [&standing](size_t a, size_t b) { return standing[a].bottom > standing[b].bottom; });
    std::vector<Rect> moved(standing.size());
    std::vector<Rect> placed;
    for (const size_t i : order) {
        moved[i] = StackAbove(standing[i].Offset(to.x - from.x, to.y - from.y), placed);
        placed.push_back(moved[i]);
    }
    return moved;
}
