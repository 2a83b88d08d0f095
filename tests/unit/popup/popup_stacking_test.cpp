#include <gtest/gtest.h>

#include <random>

#include "popup_fakes.h"
#include "reminders/popup/popup_stacking.h"

namespace {

const PopupRect kWorkArea{0, 0, 1280, 800};

struct Popups {
    FakePaintSource source;
    FakeHost host;
    std::vector<std::unique_ptr<CPopupCore>> open;

    // Places and keeps a new popup as the reminders do; returns its place.
    PopupRect Add(int width = 329, int height = 78) {
        auto popup = std::make_unique<CPopupCore>(host, source, kWorkArea);
        PlaceReminderPopup(*popup, open, width, height);
        popup->m_nWidth = width;
        popup->m_nHeight = height;
        open.push_back(std::move(popup));
        return open.back()->FullRect();
    }
};

TEST(PopupStacking, ColumnAboveTheCorner) {
    Popups p;
    EXPECT_EQ(p.Add(), (PopupRect{951, 722, 1280, 800}));
    EXPECT_EQ(p.Add(), (PopupRect{951, 644, 1280, 722}));
    EXPECT_EQ(p.Add(), (PopupRect{951, 566, 1280, 644}));
}

TEST(PopupStacking, FreedMiddlePlaceIsUsedAgain) {
    Popups p;
    p.Add();
    p.Add();
    p.Add();
    p.open.erase(p.open.begin() + 1);
    EXPECT_EQ(p.Add(), (PopupRect{951, 644, 1280, 722}));
    // Then the column is full: the next one goes on top.
    EXPECT_EQ(p.Add(), (PopupRect{951, 488, 1280, 566}));
}

TEST(PopupStacking, FreedPlaceTooSmallIsSkipped) {
    Popups p;
    p.Add(329, 40);
    p.Add(329, 40);
    p.Add(329, 78);
    // Frees rows 720 to 760: too low for 78 rows under the popup at 642.
    p.open.erase(p.open.begin() + 1);
    EXPECT_EQ(p.Add(329, 78), (PopupRect{951, 564, 1280, 642}));
}

TEST(PopupStacking, Tables) {
    struct Row {
        const char* name;
        PopupRect candidate;
        std::vector<PopupRect> occupied;
        PopupRect expected;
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
        std::vector<PopupRect> occupied;
        const int count = static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            const int bottom = 200 - static_cast<int>(random() % 150);
            const int height = 5 + static_cast<int>(random() % 30);
            const int left = -10 + static_cast<int>(random() % 20);
            occupied.push_back({left, bottom - height, left + 15 + static_cast<int>(random() % 20), bottom});
        }
        const PopupRect start{0, 180, 20, 200};
        const PopupRect placed = StackAbove(start, occupied);
        SCOPED_TRACE(round);
        EXPECT_EQ(placed.left, start.left);
        EXPECT_EQ(placed.right, start.right);
        EXPECT_EQ(placed.Height(), start.Height());
        EXPECT_LE(placed.bottom, start.bottom);
        bool onTop = placed == start;
        for (const PopupRect& o : occupied) {
            EXPECT_FALSE(o.Overlaps(placed));
            onTop = onTop || o.top == placed.bottom;
        }
        EXPECT_TRUE(onTop);
    }
}

} // namespace
