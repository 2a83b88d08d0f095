#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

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
        EXPECT_EQ(RescaleColumn(row.standing, {}, row.from, row.to), row.expected);
    }
}

// The column of reminders (329 x 78 at 96 DPI) standing in the corner of a
// 1280 x 800 work area, at the slots given (0 the lowest), `size` apart.
std::vector<Rect> ColumnAt(const std::vector<int>& slots, PopupSize size, Point corner = {1280, 800}) {
    std::vector<Rect> column;
    for (const int slot : slots)
        column.push_back({corner.x - size.width, corner.y - (slot + 1) * size.height, corner.x,
                          corner.y - slot * size.height});
    return column;
}

// Popups that take a new size (another DPI) stand in the same places of
// the column, one new height apart: every scaled size as a popup opened at
// the new DPI has it (MulDiv(329, dpi, 96) x MulDiv(78, dpi, 96)).
TEST(PopupStacking, ColumnTakesNewSizesInItsPlaces) {
    const PopupSize at96{329, 78}, at120{411, 98}, at144{494, 117}, at192{658, 156};
    struct Row {
        const char* name;
        PopupSize from, to;
        std::vector<int> slots; // in the order the popups were made
    } rows[] = {
        {"96 to 144", at96, at144, {0, 1, 2}},
        {"144 to 96", at144, at96, {0, 1, 2}},
        {"96 to 192", at96, at192, {0, 1, 2, 3}},
        {"192 to 96", at192, at96, {0, 1}},
        // 78 at 120 DPI is 97.5, rounded to 98: the step is that, not 1.25
        // times the old distance rounded.
        {"120 to 144", at120, at144, {0, 1, 2, 3, 4}},
        {"144 to 120", at144, at120, {0, 1, 2, 3, 4}},
        {"a gap stays one place", at96, at144, {0, 2, 3}},
        {"order of standing, not of making", at96, at192, {2, 0, 1}},
        {"one popup", at144, at192, {0}},
        {"none", at96, at144, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<PopupSize> sizes(row.slots.size(), row.to);
        EXPECT_EQ(RescaleColumn(ColumnAt(row.slots, row.from), sizes, {1280, 800}, {1280, 800}),
                  ColumnAt(row.slots, row.to));
        // The corner moving at the same time (the taskbar scaled too).
        EXPECT_EQ(RescaleColumn(ColumnAt(row.slots, row.from), sizes, {1280, 800}, {1280, 760}),
                  ColumnAt(row.slots, row.to, {1280, 760}));
    }
}

TEST(PopupStacking, RescaledColumnEdgeCases) {
    struct Row {
        const char* name;
        std::vector<Rect> standing;
        std::vector<PopupSize> sizes;
        std::vector<Rect> expected;
    } rows[] = {
        // Only the lowest has grown (the rest keep their size): those above
        // keep their distance to the corner where they can and move up past
        // it where they cannot.
        {"only one grown",
         ColumnAt({0, 1}, {329, 78}),
         {{494, 117}},
         {{786, 683, 1280, 800}, {951, 605, 1280, 683}}},
        // A popup away from the corner's side keeps its share of its width.
        {"off the side", {{900, 722, 1229, 800}}, {{658, 156}}, {{520, 644, 1178, 800}}},
        {"an empty popup keeps its distances", {{1280, 700, 1280, 700}}, {{0, 0}}, {{1280, 700, 1280, 700}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RescaleColumn(row.standing, row.sizes, {1280, 800}, {1280, 800}), row.expected);
    }
}

// The column moved as it was before popups could take new sizes: each
// shifted with the corner, then moved up past those below it.
std::vector<Rect> ShiftedColumn(const std::vector<Rect>& standing, Point from, Point to) {
    std::vector<size_t> order(standing.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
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

// With every size kept, the column moves as it moved before.
TEST(PopupStacking, RescaledColumnOfTheSameSizesMovesAsBefore) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<Rect> standing;
        std::vector<PopupSize> sizes;
        const int count = static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            const int bottom = 800 - static_cast<int>(random() % 300);
            const int height = 20 + static_cast<int>(random() % 100);
            const int right = 1280 - static_cast<int>(random() % 30);
            standing.push_back(
                {right - 100 - static_cast<int>(random() % 300), bottom - height, right, bottom});
            sizes.push_back({standing.back().Width(), standing.back().Height()});
        }
        const Point to{1280 - static_cast<int>(random() % 100), 800 - static_cast<int>(random() % 100)};
        EXPECT_EQ(RescaleColumn(standing, sizes, {1280, 800}, to), ShiftedColumn(standing, {1280, 800}, to));
    }
}

} // namespace
