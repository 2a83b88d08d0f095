#pragma once
#include "geometry/rect.h"

// Where the popup window stands, in screen pixels, and how opaque it is.
struct PopupFrame : Rect {
    int alpha = 0;

    bool operator==(const PopupFrame& o) const { return Rect(*this) == Rect(o) && alpha == o.alpha; }
    bool operator!=(const PopupFrame& o) const { return !(*this == o); }
};

// One animation step with `stepsLeft` steps to go, the last one included:
// every value moves 1/stepsLeft of its way to the target, at least one unit,
// so that the step taken with stepsLeft 1 lands on the target. Below 1 the
// frame jumps to the target.
void StepFrame(PopupFrame& current, const PopupFrame& target, int stepsLeft);
