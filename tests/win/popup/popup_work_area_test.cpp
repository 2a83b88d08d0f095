#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "framework/unique_handle.h"
#include "owner_window.h"
#include "win/support/win_test_util.h"

// The standing reminders follow the corner of the work area when it moves.
namespace {

// Sets the work area of this process for one test and puts it back.
class WorkAreaChange {
  public:
    WorkAreaChange() : m_saved(WorkArea()) {}
    ~WorkAreaChange() { Set(m_saved); }
    bool Set(RECT rc) { return ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &rc, 0) != FALSE; }
    const RECT& Saved() const { return m_saved; }

  private:
    RECT m_saved;
};

RECT WindowRect(HWND hwnd) {
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

std::vector<RECT> Column(const RECT& work, int count, int width = 329, int height = 78) {
    std::vector<RECT> column;
    for (int i = 0; i < count; ++i)
        column.push_back(
            {work.right - width, work.bottom - height * (i + 1), work.right, work.bottom - height * i});
    return column;
}

std::string Str(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Once they have faded in, where their windows stand is final.
bool AllShowing(const OwnerWindow& owner) {
    return PumpUntil([&owner] {
        for (const auto& popup : owner.Popups())
            if (popup->Core().m_nState != PopupShowing) return false;
        return true;
    });
}

void ExpectRects(const std::vector<std::unique_ptr<CPopupControl>>& popups,
                 const std::vector<RECT>& expected) {
    ASSERT_EQ(popups.size(), expected.size());
    for (size_t i = 0; i < popups.size(); ++i)
        EXPECT_EQ(Str(WindowRect(popups[i]->GetSafeHwnd())), Str(expected[i])) << i;
}

TEST(PopupWorkArea, StandingRemindersMoveWithTheCornerInTheirOrder) {
    WorkAreaChange change;
    const RECT screen = change.Saved();
    OwnerWindow owner;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(owner.OpenReminder()->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(AllShowing(owner));
    ExpectRects(owner.Popups(), Column(screen, 3));

    // The taskbar on the right, 60 pixels wide; then at the bottom, 40 high.
    for (const RECT work : {RECT{screen.left, screen.top, screen.right - 60, screen.bottom},
                            RECT{screen.left, screen.top, screen.right, screen.bottom - 40}}) {
        SCOPED_TRACE(Str(work));
        ASSERT_TRUE(change.Set(work));
        owner.reminders->OnWorkAreaChanged();
        ExpectRects(owner.Popups(), Column(work, 3));
    }

    // A gap left by a closed popup stays where it is relative to the
    // corner; the next reminder fills it.
    owner.Popups()[1]->Dismiss();
    ASSERT_TRUE(change.Set(screen));
    owner.reminders->OnWorkAreaChanged();
    const std::vector<RECT> full = Column(screen, 3);
    ExpectRects(owner.Popups(), {full[0], full[2]});
    ASSERT_NE(owner.OpenReminder()->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(AllShowing(owner));
    ExpectRects(owner.Popups(), {full[0], full[2], full[1]});
}

// The width of the image an item's icon draws, 0 without one.
int IconSize(const CPopupCore& core, const CPopupItem& item) {
    const CImageManagerIcon* icon = core.IconOf(item);
    ICONINFO info{};
    if (!icon || !::GetIconInfo(reinterpret_cast<HICON>(icon->Image(false, false)), &info)) return 0;
    const UniqueHbitmap colour(info.hbmColor);
    const UniqueHbitmap mask(info.hbmMask);
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    return bitmap.bmWidth;
}

// WM_DPICHANGED as Windows sends it, with the window's own place at the new
// size as the suggestion.
void SendDpiChanged(HWND popup, int dpi) {
    RECT suggested = WindowRect(popup);
    suggested.right = suggested.left + ::MulDiv(329, dpi, 96);
    suggested.bottom = suggested.top + ::MulDiv(78, dpi, 96);
    ::SendMessageW(popup, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// The standing reminders follow their monitor's DPI: the first popup told
// lays out the whole column at the new DPI, in its order, one new height
// apart, each with icons made for the new size, still standing at its
// opacity; the reports of the others change nothing more.
TEST(PopupWorkArea, StandingRemindersFollowADpiChange) {
    const RECT work = WorkArea();
    OwnerWindow owner;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(owner.OpenReminder()->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(AllShowing(owner));
    const int systemDpi = owner.Popups()[0]->Core().Scale().Dpi();
    ExpectRects(owner.Popups(), Column(work, 3, ::MulDiv(329, systemDpi, 96), ::MulDiv(78, systemDpi, 96)));

    const struct {
        int dpi, width, height, personIcon, closeIcon;
    } steps[] = {
        {144, 494, 117, 48, 24}, {192, 658, 156, 64, 32}, {96, 329, 78, 32, 16}, {120, 411, 98, 40, 20}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dpi);
        SendDpiChanged(owner.Popups()[1]->GetSafeHwnd(), step.dpi);
        ExpectRects(owner.Popups(), Column(work, 3, step.width, step.height));
        for (const auto& popup : owner.Popups()) {
            const CPopupCore& core = popup->Core();
            EXPECT_EQ(core.Scale().Dpi(), step.dpi);
            EXPECT_EQ(core.m_nState, PopupShowing);
            EXPECT_EQ(Alpha(popup->GetSafeHwnd()), 200);
            ASSERT_EQ(core.m_arrItems.size(), 6u);
            EXPECT_EQ(IconSize(core, *core.m_arrItems[4]), step.personIcon);
            EXPECT_EQ(IconSize(core, *core.m_arrItems[5]), step.closeIcon);
        }
        for (const auto& popup : owner.Popups())
            SendDpiChanged(popup->GetSafeHwnd(), step.dpi);
        ExpectRects(owner.Popups(), Column(work, 3, step.width, step.height));
    }

    // A closed popup leaves a gap of one place at the new step.
    owner.Popups()[1]->Dismiss();
    SendDpiChanged(owner.Popups()[0]->GetSafeHwnd(), 144);
    const std::vector<RECT> at144 = Column(work, 3, 494, 117);
    ExpectRects(owner.Popups(), {at144[0], at144[2]});

    // A change of the display asks the monitor at the corner, whose DPI
    // wine keeps at the system's.
    owner.reminders->OnWorkAreaChanged();
    const std::vector<RECT> atSystem =
        Column(work, 3, ::MulDiv(329, systemDpi, 96), ::MulDiv(78, systemDpi, 96));
    ExpectRects(owner.Popups(), {atSystem[0], atSystem[2]});
    EXPECT_EQ(owner.Popups()[0]->Core().Scale().Dpi(), systemDpi);
}

// A window that Windows moves onto a monitor of another DPI is told so while
// it moves: here the lowest popup hears of 192 DPI the first time it is
// moved while the column is laid out at 144. The layout under way finishes,
// then the column is laid out once more at 192.
WNDPROC g_popupProc = nullptr;
int g_dpiOnMove = 0;

LRESULT CALLBACK MovedOntoAnotherMonitor(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_WINDOWPOSCHANGED && g_dpiOnMove) SendDpiChanged(hwnd, std::exchange(g_dpiOnMove, 0));
    return ::CallWindowProcW(g_popupProc, hwnd, msg, wParam, lParam);
}

TEST(PopupWorkArea, ADpiChangeHeardWhileTheColumnIsLaidOutIsTakenUpAfterIt) {
    const RECT work = WorkArea();
    OwnerWindow owner;
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(owner.OpenReminder()->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(AllShowing(owner));
    const HWND lowest = owner.Popups()[0]->GetSafeHwnd();
    g_popupProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(lowest, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MovedOntoAnotherMonitor)));
    ASSERT_NE(g_popupProc, nullptr);
    g_dpiOnMove = 192;
    SendDpiChanged(owner.Popups()[2]->GetSafeHwnd(), 144);
    EXPECT_EQ(g_dpiOnMove, 0) << "the popup was moved";
    ExpectRects(owner.Popups(), Column(work, 3, 658, 156));
    for (const auto& popup : owner.Popups())
        EXPECT_EQ(popup->Core().Scale().Dpi(), 192);
    ::SetWindowLongPtrW(lowest, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_popupProc));
}

} // namespace
