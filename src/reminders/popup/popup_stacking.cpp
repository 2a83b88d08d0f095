/*
 * Places popups in a column above a corner. RescaleColumn takes them from the bottom up, scales
 * their distances to the corner and passes each result through StackAbove with those already
 * placed. Since y grows downward, moving up means smaller values.
 */
#include "reminders/popup/popup_stacking.h"

#include <algorithm>
#include <cstddef>

#include "geometry/dpi_scale.h"

Rect StackAbove(Rect candidate, const std::vector<Rect>& occupied) {
    const int height = candidate.Height();
    // A move can run into a rectangle checked earlier in the same pass, hence another pass. With
    // others at y 40 to 60 and 50 to 90, a candidate at 70 to 100 goes to 20 to 50 past the
    // second, then to 10 to 40 past the first.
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

namespace {

// The popups' indexes from the bottom up; of two at the same height the
// earlier first.
std::vector<size_t> BottomUp(const std::vector<Rect>& standing) {
    std::vector<size_t> order(standing.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&standing](size_t a, size_t b) { return standing[a].bottom > standing[b].bottom; });
    return order;
}

// A distance measured in `from` units brought to `to` units; without a
// size to measure by it stays.
int32_t Rescaled(int32_t distance, int32_t to, int32_t from) {
    return from > 0 ? MulDivRounded(distance, to, from) : distance;
}

} // namespace

std::vector<Rect> RescaleColumn(const std::vector<Rect>& standing, const std::vector<PopupSize>& sizes,
                                Point from, Point to) {
    std::vector<Rect> moved(standing.size());
    std::vector<Rect> placed;
    for (const size_t i : BottomUp(standing)) {
        const Rect& old = standing[i];
        const PopupSize size = i < sizes.size() ? sizes[i] : PopupSize{old.Width(), old.Height()};
        const int32_t right = to.x - Rescaled(from.x - old.right, size.width, old.Width());
        // With an old height of 78, a new one of 156 and the bottom 78 above the corner, the new
        // distance is 156.
        const int32_t bottom = to.y - Rescaled(from.y - old.bottom, size.height, old.Height());
        moved[i] = StackAbove({right - size.width, bottom - size.height, right, bottom}, placed);
        placed.push_back(moved[i]);
    }
    return moved;
}
