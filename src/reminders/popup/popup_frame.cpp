/*
 * Moves a popup frame one step nearer its target, the four edges and the opacity alike; the caller
 * counts stepsLeft down.
 */
#include "reminders/popup/popup_frame.h"

#include <cstdlib>

namespace {

void StepValue(int& value, int target, int stepsLeft) {
    if (value == target) return;
    // From 0 to 10 with 3, 2 and 1 steps left the moves are 3, 3 and 4: the last division takes
    // the whole rest.
    int delta = std::abs(value - target) / stepsLeft;
    if (delta < 1) delta = 1;
    value += target > value ? delta : -delta;
}

} // namespace

void StepFrame(PopupFrame& current, const PopupFrame& target, int stepsLeft) {
    // Also keeps a zero divisor out of StepValue.
    if (stepsLeft < 1) {
        current = target;
        return;
    }
    StepValue(current.top, target.top, stepsLeft);
    StepValue(current.left, target.left, stepsLeft);
    StepValue(current.right, target.right, stepsLeft);
    StepValue(current.bottom, target.bottom, stepsLeft);
    StepValue(current.alpha, target.alpha, stepsLeft);
}
