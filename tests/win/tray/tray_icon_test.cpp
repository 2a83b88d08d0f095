/*
 * Checks the tray icon object against the running shell: adding, removing and re-adding the icon,
 * the mouse and keyboard messages on it, and its menu. The fixture waits until no icon is shown
 * and creates a recording window as the target. Most tests hand the callback's values to
 * HandleTrayMessage and then read the commands from the target's queue, which they empty
 * beforehand so that older messages do not count. The menu runs a loop of its own and the call
 * returns when it has closed, so a timer started before the call looks at the open menu and then
 * ends it or sends keys. That timer shares its data with the test through s_visit.
 */
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resource.h"
#include "framework/command_ids.h"
#include "tray/tray_icon_win32.h"
#include "win/support/win_test_util.h"

namespace {

// Unsigned, like the wParam values and menu item ids they are compared with.
constexpr UINT kOpen = ID_TRAY_OPEN;
constexpr UINT kRestore = ID_TRAY_RESTORE;
constexpr UINT kExit = ID_APP_EXIT;

// Creates the icon as the program does: its menu among this test's resources.
bool Create(CTrayIcon& tray, CWnd* parent, HICON icon) {
    return tray.CreateTrayIcon(parent, ::GetModuleHandleW(nullptr), icon, IDR_TRAY_MENU);
}

HICON TestIcon() {
    return ::LoadIconW(nullptr, IDI_APPLICATION);
}

// What the shell would do to the icon on its own: forget it.
bool ShellDropsIcon(const NOTIFYICONDATAW& record) {
    // The window and the id are what identifies an icon to the shell. The tray object is not told,
    // so its own record stays as it was.
    NOTIFYICONDATAW drop{};
    drop.cbSize = sizeof drop;
    drop.hWnd = record.hWnd;
    drop.uID = record.uID;
    return ::Shell_NotifyIconW(NIM_DELETE, &drop) != FALSE;
}

// An icon of the same window and id added behind the tray object's back.
bool AddForeignIcon(HWND window) {
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof record;
    record.hWnd = window;
    // The same id the tray object gives its icon. With another id the shell would take both icons
    // side by side and the refusal could not be tested.
    record.uID = IDR_TRAY_MENU;
    record.uFlags = NIF_ICON | NIF_TIP;
    record.hIcon = TestIcon();
    wcscpy_s(record.szTip, L"someone else");
    return ::Shell_NotifyIconW(NIM_ADD, &record) != FALSE;
}

class TrayIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The notification area is shared by the tests, and an icon may take a moment to disappear
        // after its removal, hence a wait and not a single look.
        ASSERT_TRUE(WaitForTrayIcons(0)) << "an icon of an earlier test is still shown";
        ASSERT_TRUE(m_target.Create(L"target", {300, 200, 700, 500}));
        PumpPending();
    }
    void TearDown() override { m_target.DestroyWindow(); }

    CRecordingWnd m_target;
};

TEST_F(TrayIconTest, CreateShowsTheIconWithItsRecord) {
    CTrayIcon tray;
    const HICON icon = TestIcon();
    ASSERT_TRUE(Create(tray, &m_target, icon));
    EXPECT_TRUE(WaitForTrayIcons(1));

    const NOTIFYICONDATAW& record = tray.GetNotifyIconData();
    EXPECT_EQ(static_cast<DWORD>(NOTIFYICONDATAW_V3_SIZE), record.cbSize);
    EXPECT_EQ(m_target.GetSafeHwnd(), record.hWnd);
    // Written as plain numbers, so a change of the constants behind them fails here. The flags 7
    // are NIF_MESSAGE, NIF_ICON and NIF_TIP (1 + 2 + 4), and 0x8001 is WM_APP + 1.
    EXPECT_EQ(129u, record.uID);
    EXPECT_EQ(7u, record.uFlags);
    EXPECT_EQ(0x8001u, record.uCallbackMessage);
    EXPECT_EQ(icon, record.hIcon);
    EXPECT_EQ(std::wstring(L"Fennora"), record.szTip);

    EXPECT_TRUE(tray.GetState().m_bEnabled);
    EXPECT_FALSE(tray.GetState().m_bHidden);
    EXPECT_FALSE(tray.GetState().m_bRemoved);

    // The own window: invisible, empty, without parent or owner.
    const HWND own = tray.GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(own));
    EXPECT_FALSE(::IsWindowVisible(own));
    EXPECT_EQ(static_cast<LONG>(WS_POPUP), ::GetWindowLongW(own, GWL_STYLE) & ~WS_CLIPSIBLINGS);
    // Being top-level matters: broadcasts such as TaskbarCreated go to top-level windows and would
    // not reach a child or message-only window.
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(own, GA_PARENT));
    EXPECT_EQ(nullptr, ::GetWindow(own, GW_OWNER));

    // The parent gets the commands too, unless another target is named.
    TakePosted(m_target.GetSafeHwnd());
    // No target has been set in this test, so the command can arrive here just because the parent
    // serves as the default.
    EXPECT_EQ(1, tray.HandleTrayMessage(129, WM_LBUTTONDBLCLK));
    const std::vector<MSG> commands = OfKind(TakePosted(m_target.GetSafeHwnd()), WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(kOpen, commands[0].wParam);
}

TEST_F(TrayIconTest, DestructionRemovesIconAndOwnWindow) {
    HWND own = nullptr;
    {
        CTrayIcon tray;
        ASSERT_TRUE(Create(tray, &m_target, TestIcon()));
        ASSERT_TRUE(WaitForTrayIcons(1));
        // Kept outside the block, since the tray object can no longer be asked for its window once
        // it is destroyed.
        own = tray.GetSafeHwnd();
    }
    EXPECT_TRUE(WaitForTrayIcons(0));
    EXPECT_FALSE(::IsWindow(own));
}

TEST_F(TrayIconTest, NoParentWindowMakesTheOwnWindowReceive) {
    CWnd noWindow;
    struct Row {
        const char* name;
        CWnd* parent;
    };
    // A CWnd object without a window must count as no parent, just like a null pointer.
    for (const Row& row : {Row{"no parent", nullptr}, Row{"parent without a window", &noWindow}}) {
        SCOPED_TRACE(row.name);
        CTrayIcon tray;
        ASSERT_TRUE(Create(tray, row.parent, TestIcon()));
        // The two roles are separate: the own window receives the callback, while the commands go
        // to the window named here.
        tray.SetTargetWindow(m_target.GetSafeHwnd());
        ASSERT_EQ(tray.GetSafeHwnd(), tray.GetNotifyIconData().hWnd);
        ASSERT_TRUE(WaitForTrayIcons(1));

        // The callback message on the own window goes through HandleTrayMessage.
        const HWND own = tray.GetSafeHwnd();
        // With a target set, the result tells whether the message was for this icon, not whether
        // it caused anything: the foreign id 130 gives 0, a mere mouse move with id 129 gives 1.
        EXPECT_EQ(0, ::SendMessageW(own, TRAY_CALLBACK_MESSAGE, 130, WM_RBUTTONUP));
        EXPECT_EQ(1, ::SendMessageW(own, TRAY_CALLBACK_MESSAGE, 129, WM_MOUSEMOVE));
        TakePosted(m_target.GetSafeHwnd());
        EXPECT_EQ(1, ::SendMessageW(own, TRAY_CALLBACK_MESSAGE, 129, WM_LBUTTONDBLCLK));
        const std::vector<MSG> commands = OfKind(TakePosted(m_target.GetSafeHwnd()), WM_COMMAND);
        ASSERT_EQ(1u, commands.size());
        EXPECT_EQ(kOpen, commands[0].wParam);
    }
    EXPECT_TRUE(WaitForTrayIcons(0));
}

// An icon is known to the shell by window and id, so a tray object that sent a delete without
// having added its icon would remove the foreign one. Its survival shows that neither an unused
// object nor one whose creation was refused does so.
TEST_F(TrayIconTest, NeverAddedIconIsNotDeleted) {
    ASSERT_TRUE(AddForeignIcon(m_target.GetSafeHwnd()));
    ASSERT_TRUE(WaitForTrayIcons(1));
    struct Row {
        const char* name;
        bool create;
    };
    for (const Row& row :
         {Row{"never created", false}, Row{"refused: the same icon is already shown", true}}) {
        SCOPED_TRACE(row.name);
        {
            CTrayIcon tray;
            if (row.create) {
                // The shell refuses a second icon with the same window and id, so creation fails
                // and leaves the object marked as hidden and removed.
                EXPECT_FALSE(Create(tray, &m_target, TestIcon()));
                EXPECT_TRUE(tray.GetState().m_bHidden);
                EXPECT_TRUE(tray.GetState().m_bRemoved);
            }
        }
        PumpPending();
        // The other icon of the same window and id survives: no delete was sent.
        EXPECT_EQ(1u, TrayIconWindows().size());
    }
    // No tray object owns this icon, so the test has to remove it, or the next SetUp would wait
    // for an empty area in vain. ShellDropsIcon reads the window and the id alone.
    NOTIFYICONDATAW foreign{};
    foreign.hWnd = m_target.GetSafeHwnd();
    foreign.uID = IDR_TRAY_MENU;
    ASSERT_TRUE(ShellDropsIcon(foreign));
}

TEST_F(TrayIconTest, MouseMessagesOtherThanTheMenuAndDoubleClick) {
    CTrayIcon tray;
    ASSERT_TRUE(Create(tray, &m_target, TestIcon()));
    struct Row {
        const char* name;
        bool target;
        WPARAM id;
        LPARAM mouse;
        LRESULT result;
        UINT posted; // command posted to the target window, 0 for none
    };
    // The id is compared first with the icon's own, 129, and without a target window even a
    // matching message gives 0. The mouse message is in the low word of the last value: with 0x55
    // above it, 0x00550203 still counts as 0x0203, the double-click.
    const Row rows[] = {
        {"double-click posts the default command", true, 129, WM_LBUTTONDBLCLK, 1, kOpen},
        {"double-click with extra high bits", true, 129, MAKELPARAM(WM_LBUTTONDBLCLK, 0x55), 1, kOpen},
        {"mouse move", true, 129, WM_MOUSEMOVE, 1, 0},
        {"left press (the dialog's own business)", true, 129, WM_LBUTTONDOWN, 1, 0},
        {"left release", true, 129, WM_LBUTTONUP, 1, 0},
        {"right press", true, 129, WM_RBUTTONDOWN, 1, 0},
        {"another icon's right release", true, 128, WM_RBUTTONUP, 0, 0},
        {"another icon's double-click", true, 0, WM_LBUTTONDBLCLK, 0, 0},
        {"no target window: right release", false, 129, WM_RBUTTONUP, 0, 0},
        {"no target window: double-click", false, 129, WM_LBUTTONDBLCLK, 0, 0},
        {"no target window: mouse move", false, 129, WM_MOUSEMOVE, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tray.SetTargetWindow(row.target ? m_target.GetSafeHwnd() : nullptr);
        TakePosted(m_target.GetSafeHwnd());
        EXPECT_EQ(row.result, tray.HandleTrayMessage(row.id, row.mouse));
        const std::vector<MSG> commands = OfKind(TakePosted(m_target.GetSafeHwnd()), WM_COMMAND);
        if (row.posted == 0) {
            EXPECT_TRUE(commands.empty());
        } else {
            ASSERT_EQ(1u, commands.size());
            EXPECT_EQ(row.posted, commands[0].wParam);
            // A zero lParam is what a command from a menu carries, as opposed to one from a
            // control, which names its window there.
            EXPECT_EQ(0, commands[0].lParam);
            EXPECT_EQ(m_target.GetSafeHwnd(), ::GetForegroundWindow());
        }
    }
}

// Records the menu as it is about to be shown.
class CMenuSpy : public CTrayIcon {
  public:
    // Copies what the test needs while the popup is at hand, since the test looks at it after the
    // menu has closed. Separators report the id 0, which gives the list kOpen, 0, kRestore, 0,
    // kExit.
    void PrepareTrayMenu(HMENU popup) override {
        // One spy serves several menus in a test, so the items of the previous one must go first.
        m_items.clear();
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
            m_items.push_back(::GetMenuItemID(popup, i));
        m_default = ::GetMenuDefaultItem(popup, FALSE, 0);
        // The default is read in two ways: above by its command id, here as the state of the item
        // at position 0. Together they show that the default command is also the top entry.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        ::GetMenuItemInfoW(popup, 0, TRUE, &info);
        m_firstIsDefault = (info.fState & MFS_DEFAULT) != 0;
    }
    std::vector<UINT> m_items;
    UINT m_default = 0;
    bool m_firstIsDefault = false;
};

// What happens while the menu is open, run from a timer of the menu's loop.
struct MenuVisit {
    HWND menuWindow = nullptr;
    RECT menuRect{};
    HWND foreground = nullptr;
    std::vector<WORD> keys; // pressed once the menu is seen; none: the menu is ended
};
// A timer procedure gets no pointer from its caller, so it finds the current visit here. The
// pointer must be set before the timer starts and stay valid until the timer is killed, because
// WhileMenuOpen uses it unchecked.
MenuVisit* s_visit = nullptr;

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM out) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    // "#32768" is the system's window class for menus. The visibility check passes over a menu
    // window that exists but is not shown.
    if (std::wstring(name) == L"#32768" && ::IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(out) = window;
        // Ends the enumeration, so the first visible menu is the one reported.
        return FALSE;
    }
    return TRUE;
}

HWND FindOpenMenu() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMenuWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Called on the test's own thread, from within the loop that the open menu runs, while
// HandleTrayMessage has not returned yet.
void CALLBACK WhileMenuOpen(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND menu = FindOpenMenu();
    if (!menu) return; // not drawn yet: the timer comes again
    ::KillTimer(nullptr, timer);
    // The timer is stopped by now, so each visit is recorded once and its keys are sent once.
    s_visit->menuWindow = menu;
    ::GetWindowRect(menu, &s_visit->menuRect);
    s_visit->foreground = ::GetForegroundWindow();
    // Without keys the menu has to be ended here, or the call that opened it would go on waiting.
    if (s_visit->keys.empty()) {
        ::EndMenu();
        return;
    }
    // Each key becomes a press and a release. All go out in one SendInput call, so that no other
    // input can get in between.
    std::vector<INPUT> inputs;
    for (WORD key : s_visit->keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        INPUT up = down;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(down);
        inputs.push_back(up);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST_F(TrayIconTest, RightReleaseShowsTheMenuAtTheCursor) {
    CMenuSpy tray;
    ASSERT_TRUE(Create(tray, &m_target, TestIcon()));
    struct Row {
        const char* name;
        std::vector<WORD> keys;
        UINT command; // 0: none
    };
    // No item is selected when the menu opens: the first Down selects the first item, the second
    // skips the separator and lands on kRestore, and Up goes straight to the last item.
    const Row rows[] = {
        {"closed without a choice", {}, 0},
        {"Escape", {VK_ESCAPE}, 0},
        {"first item", {VK_DOWN, VK_RETURN}, kOpen},
        {"past the separator", {VK_DOWN, VK_DOWN, VK_RETURN}, kRestore},
        {"last item", {VK_UP, VK_RETURN}, kExit},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has a place of its own, x being 500, 510 and so on up to 540, so a menu that
        // opened at an earlier position would be noticed.
        const POINT cursor{500 + static_cast<LONG>(&row - rows) * 10, 300};
        ASSERT_TRUE(::SetCursorPos(cursor.x, cursor.y));
        TakePosted(m_target.GetSafeHwnd());

        MenuVisit visit;
        visit.keys = row.keys;
        s_visit = &visit;
        // With a null window the system chooses the timer's id, and the returned one is needed to
        // kill it. The second kill after the call is for the case that no menu was seen, so that
        // the timer cannot fire once s_visit is null.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &WhileMenuOpen);
        ASSERT_NE(0u, timer);
        // Returns when the menu has closed.
        EXPECT_EQ(1, tray.HandleTrayMessage(129, WM_RBUTTONUP));
        ::KillTimer(nullptr, timer);
        s_visit = nullptr;

        ASSERT_NE(nullptr, visit.menuWindow) << "no menu was seen";
        EXPECT_EQ(cursor.x, visit.menuRect.left);
        EXPECT_EQ(cursor.y, visit.menuRect.top);
        EXPECT_EQ(m_target.GetSafeHwnd(), visit.foreground);
        EXPECT_EQ((std::vector<UINT>{kOpen, 0, kRestore, 0, kExit}), tray.m_items);
        EXPECT_EQ(kOpen, tray.m_default);
        EXPECT_TRUE(tray.m_firstIsDefault);
        EXPECT_FALSE(::IsWindowVisible(visit.menuWindow) && FindOpenMenu() == visit.menuWindow);

        const std::vector<MSG> posted = TakePosted(m_target.GetSafeHwnd());
        // The menu's command, if any, comes before the WM_NULL posted after the menu closed.
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(static_cast<UINT>(WM_NULL), posted.back().message);
        EXPECT_EQ(0u, posted.back().wParam);
        EXPECT_EQ(0, posted.back().lParam);
        EXPECT_EQ(1u, OfKind(posted, WM_NULL).size());
        const std::vector<MSG> commands = OfKind(posted, WM_COMMAND);
        if (row.command == 0) {
            EXPECT_TRUE(commands.empty());
        } else {
            ASSERT_EQ(1u, commands.size());
            EXPECT_EQ(row.command, LOWORD(commands[0].wParam));
        }
    }
}

// The icon's way back after the shell lost it, or after a change that might
// have made it lose it.
TEST_F(TrayIconTest, PutBackAfterTheTaskbarIsRecreated) {
    const UINT taskbarCreated = TaskbarCreatedMessage();
    ASSERT_NE(0u, taskbarCreated);
    // The system gives the same number for the same string to whoever registers it, so this shows
    // that the program listens for the shell's own message.
    ASSERT_EQ(::RegisterWindowMessageW(L"TaskbarCreated"), taskbarCreated);

    enum Event { Lose, Created, BroadcastCreated, WorkArea, OtherSetting };
    struct Row {
        const char* name;
        std::vector<Event> events;
        size_t icons;
    };
    // Each row starts with a new icon that is already shown and runs its events in order; the
    // number at the end is how many icons must then be visible.
    const Row rows[] = {
        {"lost, then the taskbar is re-created", {Lose, Created}, 1},
        {"the same through a real broadcast", {Lose, BroadcastCreated}, 1},
        {"re-created while still shown: no second icon", {Created}, 1},
        {"lost, then the work area changes", {Lose, WorkArea}, 1},
        {"lost, another setting changes: stays away", {Lose, OtherSetting}, 0},
        {"a work-area change while shown does not stop later re-adds", {WorkArea, Lose, Created}, 1},
        {"twice in a row", {Lose, Created, Lose, Created}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTrayIcon tray;
        const HICON icon = TestIcon();
        ASSERT_TRUE(Create(tray, &m_target, icon));
        ASSERT_TRUE(WaitForTrayIcons(1));
        const HWND own = tray.GetSafeHwnd();
        for (Event event : row.events) {
            switch (event) {
            case Lose:
                ASSERT_TRUE(ShellDropsIcon(tray.GetNotifyIconData()));
                // The next event must not come before the icon has really gone, or the re-adding
                // would be tested on an icon still on display.
                ASSERT_TRUE(WaitForTrayIcons(0));
                break;
            case Created:
                // SendMessageW returns after the window has handled the message, so the icon's
                // reaction is complete before the next event.
                EXPECT_EQ(0, ::SendMessageW(own, taskbarCreated, 0, 0));
                break;
            // Goes to the top-level windows of other programs too; the time limit and
            // SMTO_ABORTIFHUNG keep one that does not answer from holding up the test for good.
            case BroadcastCreated:
                ::SendMessageTimeoutW(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
                break;
            // WM_SETTINGCHANGE names the changed setting in wParam. The work area must bring a
            // lost icon back, the wallpaper below must not.
            case WorkArea:
                ::SendMessageW(own, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
                break;
            case OtherSetting:
                ::SendMessageW(own, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
                break;
            }
        }
        // Waits for the exact number, so a second icon fails the row just as a missing one does.
        EXPECT_TRUE(WaitForTrayIcons(row.icons));
        // The record is the one of creation: same image, tooltip and flags.
        EXPECT_EQ(icon, tray.GetNotifyIconData().hIcon);
        EXPECT_EQ(std::wstring(L"Fennora"), tray.GetNotifyIconData().szTip);
        EXPECT_EQ(7u, tray.GetNotifyIconData().uFlags);
    }
    EXPECT_TRUE(WaitForTrayIcons(0));
}

// The keyboard on the icon, as a shell that speaks version 3 reports it:
// Enter or Space opens the window, the menu key or Shift+F10 the menu; the
// context-menu request that follows a right click opens no second menu.
TEST_F(TrayIconTest, KeyboardOnTheIcon) {
    CMenuSpy tray;
    ASSERT_TRUE(Create(tray, &m_target, TestIcon()));
    TakePosted(m_target.GetSafeHwnd());

    EXPECT_EQ(1, tray.HandleTrayMessage(129, NIN_KEYSELECT));
    std::vector<MSG> commands = OfKind(TakePosted(m_target.GetSafeHwnd()), WM_COMMAND);
    ASSERT_EQ(1u, commands.size());
    EXPECT_EQ(kOpen, commands[0].wParam);
    // The message is accepted with 1 as belonging to this icon, yet nothing may be posted for it.
    EXPECT_EQ(1, tray.HandleTrayMessage(129, NIN_SELECT)) << "the left press already acted";
    EXPECT_TRUE(TakePosted(m_target.GetSafeHwnd()).empty());

    struct Row {
        const char* name;
        std::vector<UINT> messages; // the last one is watched for a menu
        bool menu;
    };
    // A right release swallows one context-menu request and no more: in the last row the release
    // opens a menu, the first request is taken as its echo, and the second opens a menu again.
    const Row rows[] = {
        {"menu key", {WM_CONTEXTMENU}, true},
        {"right click: the request after the release", {WM_RBUTTONUP, WM_CONTEXTMENU}, false},
        {"menu key after a right click", {WM_RBUTTONUP, WM_CONTEXTMENU, WM_CONTEXTMENU}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(::SetCursorPos(520, 320));
        MenuVisit visit;
        for (size_t i = 0; i < row.messages.size(); ++i) {
            // A new visit for each message, so what is left after the loop describes the last one.
            // Earlier messages need the timer as well: a right release opens a menu that has to be
            // ended before the call returns.
            visit = MenuVisit{};
            s_visit = &visit;
            const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &WhileMenuOpen);
            ASSERT_NE(0u, timer);
            EXPECT_EQ(1, tray.HandleTrayMessage(129, row.messages[i]));
            ::KillTimer(nullptr, timer);
            s_visit = nullptr;
        }
        // A null menuWindow means that the call returned without the timer having found a menu.
        EXPECT_EQ(row.menu, visit.menuWindow != nullptr);
        if (row.menu) {
            // Wine cannot say where the icon is: the menu opens at the cursor.
            EXPECT_EQ(520, visit.menuRect.left);
            EXPECT_EQ(320, visit.menuRect.top);
        }
        TakePosted(m_target.GetSafeHwnd());
    }
}

} // namespace
