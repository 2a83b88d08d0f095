#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/list_columns.h"
#include "data/list_fill_win32.h"
#include "framework/list_ctrl.h"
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
    EXPECT_EQ(::SendMessageW(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(owner.Hwnd()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

TEST(PopupWindow, CloseButtonClosesAtOnceAndTheOwnerDeletesThePopup) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return popup->Core().m_nState == PopupShowing; }));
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
    EXPECT_EQ(owner.states, (std::vector<PopupState>{PopupExpanding, PopupShowing, PopupClosed}));
}

TEST(PopupWindow, ClicksOnTheMailLinkAndTheTextAreReported) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return popup->Core().m_nState == PopupShowing; }));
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
    ASSERT_EQ(owner.Popups().size(), 2u);
    RECT rc{};
    ::GetWindowRect(owner.OpenReminder(u"")->GetSafeHwnd(), &rc);
    EXPECT_EQ(rc.bottom, bottom - 78);
}

TEST(PopupWindow, DeletingAnOpenPopupDestroysItsWindowWithoutReport) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    const HWND hwnd = popup->GetSafeHwnd();
    owner.reminders.reset();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(owner.states, std::vector<PopupState>{PopupExpanding});
}

TEST(PopupWindow, OpaquePopupPaintsItsWindowThroughTheBuffer) {
    OwnerWindow owner;
    CPopupControl* popup = owner.OpenReminder();
    popup->Dismiss(); // deleted by the owner
    CPopupControl plain(owner.resources);
    plain.Core().m_nWidth = 120;
    plain.Core().m_nHeight = 60;
    plain.Core().SelectTheme(ThemeGradient);
    ASSERT_TRUE(plain.Open(owner.Hwnd()));
    const HWND hwnd = plain.GetSafeHwnd();
    EXPECT_FALSE(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(plain.Core().m_nState, PopupShowing);
    ::UpdateWindow(hwnd);
    const PixelSurface pixels(hwnd);
    EXPECT_EQ(Rgb(pixels.At(0, 0)), Rgb(RGB(0, 45, 150)));
    EXPECT_TRUE(Near(pixels.At(5, 1), RGB(89, 135, 214), 2)) << Rgb(pixels.At(5, 1));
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
    EXPECT_EQ(rc.bottom - rc.top, 0);
    ASSERT_TRUE(PumpUntil([&] { return slide.Core().m_nState == PopupShowing; }));
    ::GetWindowRect(hwnd, &rc);
    EXPECT_EQ(rc.bottom - rc.top, 130);
    EXPECT_EQ(rc.right - rc.left, 170);
}

// The check on a real list: one reminder for each due row, in the order the
// rows are shown, with the texts the rows show.
TEST(ReminderCheck, OneReminderPerDueRowInTheOrderShown) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    OwnerWindow owner;
    CListCtrl list;
    ASSERT_TRUE(
        list.SubclassWindow(::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 400, 300,
                                              owner.Hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr)));
    for (int column = 0; column < kListColumnCount; ++column)
        list.InsertColumn(column, L"", LVCFMT_LEFT, 80);
    struct Person {
        const char16_t* name;
        int day, month, year;
        bool male;
        const char16_t* email;
    };
    CItemArray items;
    for (const Person& p : {Person{u"Dora", 14, 6, 2000, false, u""},           // 4 days: not due
                            Person{u"Bert", 12, 6, 1980, true, u""},            // 2 days
                            Person{u"Cleo", 0, 0, 0, false, u""},               // no date
                            Person{u"Anna", 10, 6, 1990, false, u"a@b.org"}}) { // today
        auto item = std::make_unique<CItem>();
        item->m_strName = p.name;
        item->m_nDay = p.day;
        item->m_nMonth = p.month;
        item->m_nYear = p.year;
        item->m_bMale = p.male;
        item->m_strEmail = p.email;
        items.push_back(std::move(item));
    }
    FillListRows(list, items, Date{2024, 6, 10}, true);

    owner.reminders->CheckReminders(list, 3, owner.Hwnd());
    ASSERT_EQ(owner.Popups().size(), 2u);
    const struct {
        std::u16string headline, ageLine, dateLine;
        size_t items;
    } expected[] = {
        {u"Bert has birthday!", u"He's 43.", u"Date of birth: 12.06.1980", 5},
        {u"Anna has birthday!", u"She's 34.", u"Date of birth: 10.06.1990", 6},
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CPopupCore& popup = owner.Popups()[i]->Core();
        ASSERT_EQ(popup.m_arrItems.size(), expected[i].items);
        EXPECT_EQ(popup.m_arrItems[0]->m_strCaption, expected[i].headline);
        EXPECT_EQ(popup.m_arrItems[1]->m_strCaption, expected[i].ageLine);
        EXPECT_EQ(popup.m_arrItems[2]->m_strCaption, expected[i].dateLine);
        EXPECT_TRUE(::IsWindow(owner.Popups()[i]->GetSafeHwnd()));
    }
    // The second stands on the first.
    EXPECT_EQ(owner.Popups()[1]->Core().FullRect().bottom, owner.Popups()[0]->Core().FullRect().top);

    // A row without its record is passed over; every check opens the due
    // rows again.
    list.SetItemData(1, 0);
    owner.reminders->CheckReminders(list, 3, owner.Hwnd());
    EXPECT_EQ(owner.Popups().size(), 3u);
    list.UnsubclassWindow();
}

} // namespace
