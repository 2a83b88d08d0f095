#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "popup_win_util.h"
#include "reminders/popup/popup_themes.h"
#include "reminders/reminder_popup_win32.h"

namespace {

// A window that owns reminder popups the way the program's dialog does: it
// records the reports and deletes a popup that says it is closed.
class OwnerWindow {
  public:
    OwnerWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FennoraPopupTestOwner";
        ::RegisterClassW(&wc); // fails harmlessly when already registered
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~OwnerWindow() {
        popups.clear(); // open popups go without a report
        ::DestroyWindow(m_hWnd);
    }

    CPopupControl* OpenReminder(const std::u16string& email = u"anna@example.org") {
        auto popup = std::make_unique<CPopupControl>(resources);
        popup->ClearItems();
        FillReminderPopup(*popup, ::GetModuleHandleW(nullptr), u"Anna Example has birthday!", u"She's 38.",
                          u"Date of birth: 7 March 1985", email, kReminderWomanIcon);
        PlaceReminderPopup(*popup, popups, kReminderPopupWidth, kReminderPopupHeight);
        popup->Open(m_hWnd);
        popups.push_back(std::move(popup));
        return popups.back().get();
    }

    HWND Hwnd() const { return m_hWnd; }

    CPopupResources resources{BlueStyle()};
    std::vector<std::unique_ptr<CPopupControl>> popups;
    std::vector<PopupState> states;
    std::vector<int> clicks;

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<OwnerWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (msg != WM_POPUP_NOTIFY || !self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
        if (wParam == PN_ITEM_CLICKED) {
            self->clicks.push_back(reinterpret_cast<CPopupItem*>(lParam)->m_nID);
            return 1;
        }
        self->states.push_back(CPopupControl::FromNotifyParam(lParam)->m_nState);
        if (CPopupControl* closed = HandleReminderPopupNotify(wParam, lParam); closed) {
            auto& list = self->popups;
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == closed; }),
                list.end());
        }
        return 1;
    }

    HWND m_hWnd;
};

RECT WorkArea() {
    RECT rc{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

int Alpha(HWND hwnd) {
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (!::GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags) || !(flags & LWA_ALPHA)) return -1;
    return alpha;
}

void Click(HWND hwnd, int x, int y) {
    const LPARAM at = MAKELPARAM(x, y);
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

TEST(PopupWindow, FadesInToTwoHundredInTheCornerAndThenRunsNoTimer) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwnd));
    const DWORD ex = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)) & (WS_POPUP | WS_CAPTION),
              DWORD(WS_POPUP));
    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_EQ(Alpha(hwnd), 0) << "visible from the start, fully transparent";
    const RECT work = WorkArea();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.right, work.right);
    EXPECT_EQ(rc.bottom, work.bottom);
    EXPECT_EQ(rc.right - rc.left, 329);
    EXPECT_EQ(rc.bottom - rc.top, 78);

    ASSERT_TRUE(PumpUntil([&] { return popup->m_nState == PopupShowing; }));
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
    ASSERT_TRUE(PumpUntil([&] { return popup->m_nState == PopupShowing; }));
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 20));
    EXPECT_EQ(Alpha(hwnd), 255);
    ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Alpha(hwnd), 200);
    EXPECT_EQ(::SendMessageW(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(owner.Hwnd()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

TEST(PopupWindow, CloseButtonClosesAtOnceAndTheOwnerDeletesThePopup) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return popup->m_nState == PopupShowing; }));
    Click(hwnd, 315, 20);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(owner.popups.empty());
    EXPECT_EQ(owner.states.back(), PopupClosed);
    EXPECT_TRUE(owner.clicks.empty());
}

TEST(PopupWindow, ClosingDuringTheFadeNeedsNoWait) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    Click(hwnd, 315, 20); // the press ends the fade, the release closes
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(owner.states, (std::vector<PopupState>{PopupExpanding, PopupShowing, PopupClosed}));
}

TEST(PopupWindow, ClicksOnTheMailLinkAndTheTextAreReported) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return popup->m_nState == PopupShowing; }));
    Click(hwnd, 100, 60);
    Click(hwnd, 100, 20);
    EXPECT_EQ(owner.clicks, (std::vector<int>{ITEM_ID_MAIL, 0}));
    EXPECT_TRUE(::IsWindow(hwnd));
}

TEST(PopupWindow, PopupsStackAndReuseAFreedPlace) {
    OwnerWindow owner;
    HWND windows[3];
    for (HWND& w : windows)
        w = owner.OpenReminder()->GetSafeHwnd();
    const LONG bottom = WorkArea().bottom;
    for (int i = 0; i < 3; ++i) {
        RECT rc{};
        ::GetWindowRect(windows[i], &rc);
        EXPECT_EQ(rc.bottom, bottom - 78 * i) << i;
    }
    Click(windows[1], 315, 20);
    ASSERT_EQ(owner.popups.size(), 2u);
    RECT rc{};
    ::GetWindowRect(owner.OpenReminder(u"")->GetSafeHwnd(), &rc);
    EXPECT_EQ(rc.bottom, bottom - 78);
}

TEST(PopupWindow, DeletingAnOpenPopupDestroysItsWindowWithoutReport) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    owner.popups.clear();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(owner.states, std::vector<PopupState>{PopupExpanding});
}

TEST(PopupWindow, OpaquePopupPaintsItsWindowThroughTheBuffer) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    popup->Dismiss(); // deleted by the owner
    CPopupControl plain(owner.resources);
    plain.m_nWidth = 120;
    plain.m_nHeight = 60;
    plain.SelectTheme(ThemeGradient);
    ASSERT_TRUE(plain.Open(owner.Hwnd()));
    const HWND hwnd = plain.GetSafeHwnd();
    EXPECT_FALSE(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(plain.m_nState, PopupShowing);
    ::UpdateWindow(hwnd);
    HDC dc = ::GetDC(hwnd);
    const COLORREF corner = ::GetPixel(dc, 0, 0);
    const COLORREF band = ::GetPixel(dc, 5, 1);
    ::ReleaseDC(hwnd, dc);
    EXPECT_EQ(corner, RGB(0, 45, 150));
    EXPECT_TRUE(Near(band, RGB(89, 135, 214), 2));
    EXPECT_FALSE(::SendMessageW(hwnd, WM_ERASEBKGND, 0, 0) == 0);
}

TEST(PopupWindow, SlideGrowsFromTheBottomEdge) {
    OwnerWindow owner;
    CPopupControl slide(owner.resources);
    slide.m_nAnimation = AnimateSlide;
    slide.m_uDisplayTime = 0;
    ASSERT_TRUE(slide.Open(owner.Hwnd()));
    const HWND hwnd = slide.GetSafeHwnd();
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.bottom, WorkArea().bottom);
    EXPECT_EQ(rc.bottom - rc.top, 0);
    ASSERT_TRUE(PumpUntil([&] { return slide.m_nState == PopupShowing; }));
    ::GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.bottom - rc.top, 130);
    EXPECT_EQ(rc.right - rc.left, 170);
}

} // namespace
