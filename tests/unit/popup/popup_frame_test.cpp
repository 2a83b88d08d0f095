/*
 * Drives StepFrame from a start frame to a target and checks the values passed on the way: four
 * edges and an opacity, each stepped on its own. StepFrame changes the frame in place and is told
 * how many steps are left, so StepAll counts down to 1, where the target must be reached, and
 * keeps every frame for comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "reminders/popup/popup_frame.h"

namespace {

// Steps a frame from `start` with n, n-1, ... 1 steps left and returns every
// frame on the way, the start included.
std::vector<PopupFrame> StepAll(PopupFrame start, const PopupFrame& target, int steps) {
    std::vector<PopupFrame> frames{start};
    for (int n = steps; n >= 1; --n) {
        StepFrame(start, target, n);
        frames.push_back(start);
    }
    return frames;
}

TEST(StepFrame, FadeToTwoHundredOverThirtyOneSteps) {
    // 32 values: the start and 31 steps. Each step covers the way left divided by the steps left:
    // 200 / 31 gives 6 at first, and after 17 steps 98 units remain for 14 steps, exactly 7 each.
    const std::vector<int> expected{0,   6,   12,  18,  24,  30,  36,  42,  48,  54,  60,
                                    66,  72,  78,  84,  90,  96,  102, 109, 116, 123, 130,
                                    137, 144, 151, 158, 165, 172, 179, 186, 193, 200};
    std::vector<int> alphas;
    for (const PopupFrame& f : StepAll({0, 0, 10, 10, 0}, {0, 0, 10, 10, 200}, 31))
        alphas.push_back(f.alpha);
    EXPECT_EQ(alphas, expected);
}

TEST(StepFrame, EveryValueEndsOnItsTargetAndNeverOvershoots) {
    // Slide and unfold in both directions, small and large distances, more
    // steps than units to go.
    struct Row {
        const char* name;
        PopupFrame start, target;
        int steps;
    } rows[] = {
        {"slide in", {951, 800, 1280, 800, 255}, {951, 722, 1280, 800, 255}, 16},
        {"slide out", {951, 722, 1280, 800, 255}, {951, 800, 1280, 800, 255}, 16},
        {"unfold in", {1280, 800, 1280, 800, 200}, {951, 722, 1280, 800, 200}, 31},
        {"fade out", {951, 722, 1280, 800, 200}, {951, 722, 1280, 800, 0}, 31},
        {"three units, ten steps", {0, 0, 0, 3, 0}, {0, 0, 0, 0, 0}, 10},
        {"one step", {-5, -7, 3, 9, 17}, {100, 200, 300, 400, 255}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto frames = StepAll(row.start, row.target, row.steps);
        EXPECT_EQ(frames.back(), row.target);
        for (size_t i = 1; i < frames.size(); ++i) {
            // Each value only approaches its target.
            auto closer = [](int before, int after, int target) {
                // A shrinking distance alone would let a value jump across: from 3 to -1 around a
                // target of 0 it shrinks, but the product 3 * -1 is negative.
                return std::abs(after - target) <= std::abs(before - target) &&
                       (before - target) * (after - target) >= 0;
            };
            EXPECT_TRUE(closer(frames[i - 1].top, frames[i].top, row.target.top)) << "step " << i;
            EXPECT_TRUE(closer(frames[i - 1].left, frames[i].left, row.target.left)) << "step " << i;
            EXPECT_TRUE(closer(frames[i - 1].right, frames[i].right, row.target.right)) << "step " << i;
            EXPECT_TRUE(closer(frames[i - 1].bottom, frames[i].bottom, row.target.bottom)) << "step " << i;
            EXPECT_TRUE(closer(frames[i - 1].alpha, frames[i].alpha, row.target.alpha)) << "step " << i;
        }
    }
}

TEST(StepFrame, SmallDistancesMoveOneUnitPerStep) {
    PopupFrame f{0, 0, 0, 3, 0};
    const PopupFrame target{0, 0, 0, 0, 0};
    // 3 / 10 is 0 in whole numbers; without a least move of one unit the edge would stand still at
    // first.
    StepFrame(f, target, 10);
    EXPECT_EQ(f.bottom, 2);
    StepFrame(f, target, 9);
    EXPECT_EQ(f.bottom, 1);
}

TEST(StepFrame, NoStepsLeftJumpsToTheTarget) {
    // Neither count can serve as a divisor here: 0 is undefined and -1 would lead away from the
    // target.
    for (int n : {0, -1}) {
        SCOPED_TRACE(n);
        PopupFrame f{1, 2, 3, 4, 5};
        StepFrame(f, {10, 20, 30, 40, 50}, n);
        EXPECT_EQ(f, (PopupFrame{10, 20, 30, 40, 50}));
    }
}

} // namespace
