#include <windows.h>

#include <gtest/gtest.h>

#include "owner_window.h"

// The pointer over stacked reminders: each popup is fully opaque while the
// pointer is over it and goes back to its own opacity once it has left,
// also when the pointer hops from one popup straight into the next.
namespace {

const POINT kFace{290, 50}; // a point of a popup that no item covers

class PopupPointer : public ::testing::Test {
  protected:
    void SetUp() override {
        lower = owner.OpenReminder()->GetSafeHwnd();
        upper = owner.OpenReminder()->GetSafeHwnd();
        ASSERT_TRUE(PumpUntil([&] {
            return owner.Popups().size() == 2 && owner.Popups()[0]->Core().m_nState == PopupShowing &&
                   owner.Popups()[1]->Core().m_nState == PopupShowing;
        }));
    }

    static void MoveWithin(HWND popup, int dx = 0) {
        ::SendMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(kFace.x + dx, kFace.y));
    }

    OwnerWindow owner;
    HWND lower = nullptr;
    HWND upper = nullptr;
};

// Under load a popup may handle the pointer's arrival only once the pointer
// is over the next popup; it can no longer be told of the leave then.
TEST_F(PopupPointer, APopupThePointerHasAlreadyLeftDoesNotStayOpaque) {
    PointAt(upper, kFace.x, kFace.y);
    MoveWithin(lower);
    EXPECT_TRUE(PumpUntil([&] { return Alpha(lower) == 200; })) << Alpha(lower);
}

// Another window that asks for leave reports while the pointer is over the
// popup ends the popup's own request without a report (seen on wine): the
// popup asks again at its next move.
TEST_F(PopupPointer, ALeaveReportLostToAnotherWindowIsAskedForAgain) {
    PointAt(lower, kFace.x, kFace.y);
    MoveWithin(lower);
    ASSERT_EQ(Alpha(lower), 255);
    MoveWithin(upper);
    MoveWithin(lower, 1);
    EXPECT_EQ(Alpha(lower), 255);
    ::SetCursorPos(0, 0);
    EXPECT_TRUE(PumpUntil([&] { return Alpha(lower) == 200 && Alpha(upper) == 200; }))
        << Alpha(lower) << " " << Alpha(upper);
}

TEST_F(PopupPointer, HoppingFromPopupToPopupLeavesOnlyThePopupUnderThePointerOpaque) {
    for (HWND from : {lower, upper, lower, upper}) {
        PointAt(from, kFace.x, kFace.y);
        MoveWithin(from);
        const HWND other = from == lower ? upper : lower;
        EXPECT_TRUE(PumpUntil([&] { return Alpha(from) == 255 && Alpha(other) == 200; }))
            << Alpha(from) << " " << Alpha(other);
    }
    ::SetCursorPos(0, 0);
    EXPECT_TRUE(PumpUntil([&] { return Alpha(lower) == 200 && Alpha(upper) == 200; }));
}

} // namespace
