#include <gtest/gtest.h>

#include <random>

#include "reminders/popup/popup_stacking.h"

namespace {

TEST(PopupStacking, Tables) {
    struct Row {
        const char* name;
        Rect candidate;
        std::vector<Rect> occupied;
        Rect expected;
    } rows[] = {
        {"nothing open", {0, 90, 10, 100}, {}, {0, 90, 10, 100}},
        {"touching edges do not count",
         {0, 90, 10, 100},
         {{10, 0, 20, 100}, {0, 100, 10, 120}},
         {0, 90, 10, 100}},
        {"a narrower popup beside it only", {0, 90, 10, 100}, {{10, 85, 30, 100}}, {0, 90, 10, 100}},
        {"a wider popup above the corner", {0, 90, 10, 100}, {{-20, 95, 30, 100}}, {0, 85, 10, 95}},
        // The first pass moves past the later popup onto the earlier one;
        // only a second pass moves it past that too.
        {"second pass", {0, 90, 10, 100}, {{0, 75, 10, 85}, {0, 88, 10, 100}}, {0, 65, 10, 75}},
        {"gap too small, three passes",
         {0, 90, 10, 100},
         {{0, 58, 10, 66}, {0, 70, 10, 80}, {0, 84, 10, 100}},
         {0, 48, 10, 58}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StackAbove(row.candidate, row.occupied), row.expected);
    }
}

// Properties against random columns: the place found overlaps nothing,
// keeps its size and sides, lies at or above the corner, and is either the
// corner itself or directly on top of an open popup.
TEST(PopupStacking, RandomColumnsKeepTheRules) {
    std::mt19937 random(5);
    for (int round = 0; round < 500; ++round) {
        std::vector<Rect> occupied;
        const int count = static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            const int bottom = 200 - static_cast<int>(random() % 150);
            const int height = 5 + static_cast<int>(random() % 30);
            const int left = -10 + static_cast<int>(random() % 20);
            occupied.push_back({left, bottom - height, left + 15 + static_cast<int>(random() % 20), bottom});
        }
        const Rect start{0, 180, 20, 200};
        const Rect placed = StackAbove(start, occupied);
        SCOPED_TRACE(round);
        EXPECT_EQ(placed.left, start.left);
        EXPECT_EQ(placed.right, start.right);
        EXPECT_EQ(placed.Height(), start.Height());
        EXPECT_LE(placed.bottom, start.bottom);
        bool onTop = placed == start;
        for (const Rect& o : occupied) {
            EXPECT_FALSE(o.Overlaps(placed));
            onTop = onTop || o.top == placed.bottom;
        }
        EXPECT_TRUE(onTop);
    }
}

// A moved corner takes the column along: each popup keeps its place
// relative to the corner, a gap stays; one that would overlap another,
// taken from the bottom up, moves up past it.
TEST(PopupStacking, ColumnFollowsTheCorner) {
    struct Row {
        const char* name;
        std::vector<Rect> standing;
        Point from, to;
        std::vector<Rect> expected;
    } rows[] = {
        {"nothing standing", {}, {100, 100}, {80, 90}, {}},
        {"taskbar from the bottom to the right",
         {{70, 80, 100, 100}, {70, 60, 100, 80}},
         {100, 100},
         {80, 120},
         {{50, 100, 80, 120}, {50, 80, 80, 100}}},
        {"a gap stays a gap",
         {{70, 40, 100, 60}, {70, 80, 100, 100}},
         {100, 100},
         {100, 90},
         {{70, 30, 100, 50}, {70, 70, 100, 90}}},
        // The newer popup stands lowest: order is where they stand, not
        // when they were made.
        {"order of standing",
         {{70, 60, 100, 80}, {70, 80, 100, 100}},
         {100, 100},
         {90, 100},
         {{60, 60, 90, 80}, {60, 80, 90, 100}}},
        {"a taller one pushes those above it up",
         {{70, 80, 100, 100}, {60, 50, 100, 80}, {70, 30, 100, 50}},
         {100, 100},
         {100, 100},
         {{70, 80, 100, 100}, {60, 50, 100, 80}, {70, 30, 100, 50}}},
        {"overlapping after the move",
         {{70, 80, 100, 100}, {70, 70, 100, 90}},
         {100, 100},
         {100, 100},
         {{70, 80, 100, 100}, {70, 60, 100, 80}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MoveColumn(row.standing, row.from, row.to), row.expected);
    }
}

} // namespace
