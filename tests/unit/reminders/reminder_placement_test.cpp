#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "reminders/reminder_popup.h"
#include "unit/popup/popup_fakes.h"

namespace {

const Rect kWorkArea{0, 0, 1280, 800};

struct Popups {
    FakePaintSource source;
    FakeHost host;
    std::vector<std::unique_ptr<CPopupCore>> open;

    // Places and keeps a new popup as the reminders do; returns its place.
    Rect Add(int width = 329, int height = 78) {
        auto popup = std::make_unique<CPopupCore>(host, source, kWorkArea);
        std::vector<Rect> occupied;
        for (const auto& other : open)
            occupied.push_back(other->FullRect());
        PlaceReminderPopup(*popup, occupied, width, height);
        popup->m_nWidth = width;
        popup->m_nHeight = height;
        open.push_back(std::move(popup));
        return open.back()->FullRect();
    }
};

TEST(ReminderPlacement, ColumnAboveTheCorner) {
    Popups p;
    EXPECT_EQ(p.Add(), (Rect{951, 722, 1280, 800}));
    EXPECT_EQ(p.Add(), (Rect{951, 644, 1280, 722}));
    EXPECT_EQ(p.Add(), (Rect{951, 566, 1280, 644}));
}

TEST(ReminderPlacement, FreedMiddlePlaceIsUsedAgain) {
    Popups p;
    p.Add();
    p.Add();
    p.Add();
    p.open.erase(p.open.begin() + 1);
    EXPECT_EQ(p.Add(), (Rect{951, 644, 1280, 722}));
    // Then the column is full: the next one goes on top.
    EXPECT_EQ(p.Add(), (Rect{951, 488, 1280, 566}));
}

TEST(ReminderPlacement, FreedPlaceTooSmallIsSkipped) {
    Popups p;
    p.Add(329, 40);
    p.Add(329, 40);
    p.Add(329, 78);
    // Frees rows 720 to 760: too low for 78 rows under the popup at 642.
    p.open.erase(p.open.begin() + 1);
    EXPECT_EQ(p.Add(329, 78), (Rect{951, 564, 1280, 642}));
}

} // namespace
