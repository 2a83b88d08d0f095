#pragma once

// Where the popup window stands and how opaque it is, in screen pixels.
struct PopupFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int alpha = 0;

    bool operator==(const PopupFrame& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom && alpha == o.alpha;
    }
    bool operator!=(const PopupFrame& o) const { return !(*this == o); }
};

// One animation step with `stepsLeft` steps to go, the last one included:
// every value moves 1/stepsLeft of its way to the target, at least one unit,
// so that the step taken with stepsLeft 1 lands on the target. Below 1 the
// frame jumps to the target.
void StepFrame(PopupFrame& current, const PopupFrame& target, int stepsLeft);
