/*
 * Opens real popup windows and checks what Windows reports about them: styles, opacity, place, and
 * whether the handle still exists. Reminders are opened through an OwnerWindow, whose `states` and
 * `clicks` hold what the popups reported, in order. Fades and slides run on timers, so a test that
 * needs the finished popup pumps messages until the state is PopupShowing. Handles are fetched
 * before a popup closes, since the popup object may be gone afterwards while the handle can still
 * be asked about.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "owner_window.h"
#include "popup_win_util.h"
#include "reminders/popup/popup_themes.h"
#include "reminders/reminder_popup.h"

namespace {

TEST(PopupWindow, FadesInToTwoHundredInTheCornerAndThenRunsNoTimer) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwnd));
    const DWORD ex = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so equality with WS_POPUP alone rules out
    // a border as well as a title bar.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)) & (WS_POPUP | WS_CAPTION),
              DWORD(WS_POPUP));
    // Its first frame is fully transparent: the window is shown at the first
    // step, faint.
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(hwnd) != FALSE; }));
    EXPECT_GT(Alpha(hwnd), 0);
    EXPECT_LE(Alpha(hwnd), 18) << "shown at the first steps of the fade";
    const RECT work = WorkArea();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    // The right and bottom of a RECT lie just outside it, so equal edges mean the popup touches
    // the corner of the work area without a gap or overlap.
    EXPECT_EQ(rc.right, work.right);
    EXPECT_EQ(rc.bottom, work.bottom);
    EXPECT_EQ(rc.right - rc.left, 329);
    EXPECT_EQ(rc.bottom - rc.top, 78);

    ASSERT_TRUE(PumpUntil([&] { return popup->Core().m_nState == PopupShowing; }));
    EXPECT_EQ(Alpha(hwnd), 200);
    EXPECT_EQ(owner.states, (std::vector<PopupState>{PopupExpanding, PopupShowing}));
    // KillTimer fails for a timer that does not run: none does.
    for (UINT_PTR id : {EXPAND_TIMER, COLLAPSE_TIMER, DISPLAY_TIMER})
        EXPECT_FALSE(::KillTimer(hwnd, id)) << id;
}

TEST(PopupWindow, OpaqueUnderThePointer) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return popup->Core().m_nState == PopupShowing; }));
    PointAt(hwnd, 100, 20);
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 20));
    EXPECT_EQ(Alpha(hwnd), 255);
    ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Alpha(hwnd), 200);
    // MA_NOACTIVATE keeps the click from activating the popup but still delivers the press, so
    // links and the close button go on working.
    EXPECT_EQ(::SendMessageW(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(owner.Hwnd()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

TEST(PopupWindow, CloseButtonClosesAtOnceAndTheOwnerDeletesThePopup) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return popup->Core().m_nState == PopupShowing; }));
    // From here on `popup` dangles: the owner deletes the object during the click, so only the
    // handle and the owner's records are used.
    Click(hwnd, 315, 20);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(owner.Popups().empty());
    EXPECT_EQ(owner.states.back(), PopupClosed);
    EXPECT_TRUE(owner.clicks.empty());
}

TEST(PopupWindow, ClosingDuringTheFadeNeedsNoWait) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    Click(hwnd, 315, 20); // the press ends the fade, the release closes
    EXPECT_FALSE(::IsWindow(hwnd));
    // Nothing here waits for the fade, yet PopupShowing is still reported between the other two:
    // closing early does not skip a state.
    EXPECT_EQ(owner.states, (std::vector<PopupState>{PopupExpanding, PopupShowing, PopupClosed}));
}

TEST(PopupWindow, ClicksOnTheMailLinkAndTheTextAreReported) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return popup->Core().m_nState == PopupShowing; }));
    Click(hwnd, 100, 60);
    Click(hwnd, 100, 20);
    // The line at y 60 reports its item id and the text at y 20 reports 0, in the order clicked.
    // Neither click closes the popup.
    EXPECT_EQ(owner.clicks, (std::vector<int>{ITEM_ID_MAIL, 0}));
    EXPECT_TRUE(::IsWindow(hwnd));
}

TEST(PopupWindow, PopupsStackAndReuseAFreedPlace) {
    OwnerWindow owner;
    HWND windows[3];
    for (HWND& w : windows)
        w = owner.OpenReminder()->GetSafeHwnd();
    // Placed as they open, shown at the first step of their fades.
    ASSERT_TRUE(PumpUntil([&] {
        for (HWND w : windows)
            if (!::IsWindowVisible(w)) return false;
        return true;
    }));
    const LONG bottom = WorkArea().bottom;
    for (int i = 0; i < 3; ++i) {
        RECT rc{};
        ::GetWindowRect(windows[i], &rc);
        // The first popup stands lowest. With a work area ending at 1040 the bottoms are 1040, 962
        // and 884.
        EXPECT_EQ(rc.bottom, bottom - 78 * i) << i;
    }
    Click(windows[1], 315, 20);
    ASSERT_EQ(owner.Popups().size(), 2u);
    const HWND again = owner.OpenReminder(u"")->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(again) != FALSE; }));
    RECT rc{};
    ::GetWindowRect(again, &rc);
    // The new popup takes the gap left by the middle one, at 962 in that example, not the next
    // place above the column at 806.
    EXPECT_EQ(rc.bottom, bottom - 78);
}

TEST(PopupWindow, DeletingAnOpenPopupDestroysItsWindowWithoutReport) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    owner.reminders.reset();
    EXPECT_FALSE(::IsWindow(hwnd));
    // Only the opening was reported: deleting the popup in mid-fade adds neither PopupShowing nor
    // PopupClosed.
    EXPECT_EQ(owner.states, std::vector<PopupState>{PopupExpanding});
}

TEST(PopupWindow, OpaquePopupPaintsItsWindowThroughTheBuffer) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    popup->Dismiss(); // deleted by the owner
    // Declared after the owner, so it is destroyed first, while the resources it was built on and
    // its owner window still exist.
    CPopupControl plain(owner.resources);
    plain.Core().m_nWidth = 120;
    plain.Core().m_nHeight = 60;
    plain.Core().SelectTheme(ThemeGradient);
    ASSERT_TRUE(plain.Open(owner.Hwnd()));
    const HWND hwnd = plain.GetSafeHwnd();
    EXPECT_FALSE(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    // Without a fade the popup is showing as soon as Open returns, so no messages need pumping
    // first.
    EXPECT_EQ(plain.Core().m_nState, PopupShowing);
    ::UpdateWindow(hwnd);
    const PixelSurface pixels(hwnd);
    EXPECT_EQ(Rgb(pixels.At(0, 0)), Rgb(RGB(0, 45, 150)));
    EXPECT_TRUE(Near(pixels.At(5, 1), RGB(89, 135, 214), 2)) << Rgb(pixels.At(5, 1));
    // A nonzero answer tells Windows the background is dealt with, so it is not left marked for
    // erasing when painting begins.
    EXPECT_FALSE(::SendMessageW(hwnd, WM_ERASEBKGND, 0, 0) == 0);
}

TEST(PopupWindow, SlideGrowsFromTheBottomEdge) {
    OwnerWindow owner;
    CPopupControl slide(owner.resources);
    slide.Core().m_nAnimation = AnimateSlide;
    slide.Core().m_uDisplayTime = 0;
    ASSERT_TRUE(slide.Open(owner.Hwnd()));
    const HWND hwnd = slide.GetSafeHwnd();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.bottom, WorkArea().bottom);
    // The slide starts with no height, its bottom already on the edge of the work area.
    EXPECT_EQ(rc.bottom - rc.top, 0);
    ASSERT_TRUE(PumpUntil([&] { return slide.Core().m_nState == PopupShowing; }));
    ::GetWindowRect(hwnd, &rc);
    // The test sets no size, so 170 by 130 is what the popup has by itself.
    EXPECT_EQ(rc.bottom - rc.top, 130);
    EXPECT_EQ(rc.right - rc.left, 170);
}

} // namespace
