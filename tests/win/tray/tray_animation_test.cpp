/*
 * Sends real windows into the tray and back, and checks the search for the tray's area on the
 * screen. The fixture puts up a recording window with a child; the trip tests compare its
 * rectangle, style, parent and recorded paint messages around each trip. A window in the tray sits
 * under an invisible parent, so the identity and lifetime of that parent are tested as well. The
 * area tests build a taskbar of their own for two layouts and use wine's for the case without
 * children.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/window_class.h"
#include "tray/tray_animation_win32.h"
#include "win/support/win_test_util.h"

namespace {

// Gtest's templates would not find this operator in the unnamed namespace, since RECT is a global
// type; the tests therefore write EXPECT_TRUE(a == b) and print the rectangle with Show.
bool operator==(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

RECT WindowRect(HWND window) {
    RECT rc{};
    ::GetWindowRect(window, &rc);
    return rc;
}

// Turns the system's minimise animation on or off for this process and puts
// the old setting back at the end.
class MinimizeAnimation {
  public:
    explicit MinimizeAnimation(bool on) {
        ::SystemParametersInfoW(SPI_GETANIMATION, sizeof m_old, &m_old, 0);
        ANIMATIONINFO info{sizeof info, on ? 1 : 0};
        m_set = ::SystemParametersInfoW(SPI_SETANIMATION, sizeof info, &info, 0) != FALSE;
    }
    ~MinimizeAnimation() { ::SystemParametersInfoW(SPI_SETANIMATION, sizeof m_old, &m_old, 0); }
    bool Set() const { return m_set; }

  private:
    // The size has to be filled in before the system will write to the structure. If reading the
    // old setting failed, the destructor would switch the animation off, as the second member
    // stays 0.
    ANIMATIONINFO m_old{sizeof(ANIMATIONINFO), 0};
    bool m_set = false;
};

class TrayAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_window.Create(L"tray trip", {400, 250, 800, 550}));
        // A child control, to see that the whole window is repainted.
        const std::wstring childClass =
            RegisterWindowClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        // For a child window the menu argument carries the control id, here 1.
        ASSERT_TRUE(m_child.CreateEx(0, childClass, L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50,
                                     m_window.GetSafeHwnd(), reinterpret_cast<HMENU>(1)));
        // The first paint is waited for here, so that it does not fall into a later count.
        PumpUntil([this] { return m_window.Count(WM_PAINT) > 0; });
        ::SetForegroundWindow(m_window.GetSafeHwnd());
        PumpPending();
    }
    // Destroys the child along with its parent window, and does so before m_owner is destroyed.
    void TearDown() override { m_window.DestroyWindow(); }

    HWND Hwnd() const { return m_window.GetSafeHwnd(); }

    CTrayOwner m_owner;
    CRecordingWnd m_window;
    CRecordingWnd m_child;
};

TEST_F(TrayAnimationTest, IntoTheTrayAndBack) {
    for (bool animation : {false, true}) {
        SCOPED_TRACE(animation ? "with the minimise animation" : "without the minimise animation");
        MinimizeAnimation setting(animation);
        ASSERT_TRUE(setting.Set());
        const RECT before = WindowRect(Hwnd());

        m_owner.AnimateToTray(Hwnd());
        EXPECT_FALSE(::IsWindowVisible(Hwnd()));
        // IsWindowVisible is also false when just a parent is hidden, so the window's own style
        // bit is checked separately.
        EXPECT_EQ(0, ::GetWindowLongW(Hwnd(), GWL_STYLE) & WS_VISIBLE);
        // No longer a top-level window, so the taskbar shows no button for it.
        const HWND parent = ::GetAncestor(Hwnd(), GA_PARENT);
        EXPECT_NE(::GetDesktopWindow(), parent);
        EXPECT_FALSE(::IsWindowVisible(parent));
        // GetWindowRect gives screen coordinates under any parent, so the two rectangles can be
        // compared although the parent has changed.
        EXPECT_TRUE(WindowRect(Hwnd()) == before) << Show(WindowRect(Hwnd()));

        // Something else becomes active meanwhile.
        CRecordingWnd other;
        ASSERT_TRUE(other.Create(L"other", {50, 50, 250, 200}));
        ::SetForegroundWindow(other.GetSafeHwnd());
        // Paints that are already due are run before the recordings are emptied; what is counted
        // below then comes from the way back alone.
        PumpPending();
        m_window.Clear();
        m_child.Clear();

        // Nothing is pumped between this call and the counts, so the paint messages must be
        // delivered while the call runs.
        m_owner.AnimateFromTray(Hwnd());
        EXPECT_TRUE(::IsWindowVisible(Hwnd()));
        EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(Hwnd(), GA_PARENT));
        EXPECT_TRUE(WindowRect(Hwnd()) == before) << Show(WindowRect(Hwnd()));
        EXPECT_EQ(Hwnd(), ::GetActiveWindow());
        EXPECT_EQ(Hwnd(), ::GetForegroundWindow());
        // Repainted at once, frame and children included.
        EXPECT_GT(m_window.Count(WM_PAINT), 0u);
        EXPECT_GT(m_window.Count(WM_NCPAINT), 0u);
        EXPECT_GT(m_window.Count(WM_ERASEBKGND), 0u);
        EXPECT_GT(m_child.Count(WM_PAINT), 0u);
        other.DestroyWindow();
    }
}

TEST_F(TrayAnimationTest, HiddenParentIsCreatedOnce) {
    ASSERT_TRUE(m_owner.HideFromTaskbar(Hwnd()));
    const HWND owner = ::GetAncestor(Hwnd(), GA_PARENT);
    m_owner.AnimateFromTray(Hwnd());
    // Counted once the hidden parent exists, so it is part of the number; a parent created anew
    // and kept on each trip would raise it by 25.
    const size_t windows = ThreadWindows().size();
    for (int trip = 0; trip < 25; ++trip) {
        m_owner.AnimateToTray(Hwnd());
        ASSERT_EQ(owner, ::GetAncestor(Hwnd(), GA_PARENT)) << "trip " << trip;
        m_owner.AnimateFromTray(Hwnd());
        PumpPending();
    }
    EXPECT_EQ(windows, ThreadWindows().size());
    EXPECT_TRUE(::IsWindow(owner));

    // The hidden parent: an invisible, empty pop-up of this program.
    EXPECT_FALSE(::IsWindowVisible(owner));
    // The system adds WS_CLIPSIBLINGS to a pop-up by itself, so that bit is left out of the
    // comparison.
    EXPECT_EQ(static_cast<LONG>(WS_POPUP), ::GetWindowLongW(owner, GWL_STYLE) & ~WS_CLIPSIBLINGS);
    EXPECT_NE(ThreadWindows().end(), std::find(ThreadWindows().begin(), ThreadWindows().end(), owner));
}

TEST_F(TrayAnimationTest, HiddenParentGoesWithItsOwner) {
    HWND parent = nullptr;
    {
        // An owner local to this block, so that its end can be watched while the fixture's window
        // lives on.
        CTrayOwner owner;
        ASSERT_TRUE(owner.HideFromTaskbar(Hwnd()));
        parent = ::GetAncestor(Hwnd(), GA_PARENT);
        ASSERT_NE(::GetDesktopWindow(), parent);
        // The window has to leave the hidden parent first, because destroying a parent window
        // destroys its children too.
        owner.AnimateFromTray(Hwnd());
        EXPECT_TRUE(::IsWindow(parent));
    }
    EXPECT_FALSE(::IsWindow(parent));
    EXPECT_TRUE(::IsWindowVisible(Hwnd())) << "the window that went back is untouched";
}

// A stand-in taskbar of this process, laid out as the shell's: the
// notification window with its icons and the clock inside.
class FakeTaskbar {
  public:
    FakeTaskbar(RECT bar, RECT notify, RECT clock) {
        Register(L"Shell_TrayWnd");
        Register(L"TrayNotifyWnd");
        Register(L"ToolbarWindow32Fake");
        Register(L"TrayClockWClass");
        m_bar = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"", WS_POPUP, bar.left, bar.top,
                                  bar.right - bar.left, bar.bottom - bar.top, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        const HWND notifyWnd = Child(m_bar, L"TrayNotifyWnd", bar, notify);
        Child(notifyWnd, L"ToolbarWindow32Fake", notify,
              {notify.left, notify.top, clock.left, notify.bottom});
        Child(notifyWnd, L"TrayClockWClass", notify, clock);
    }
    // The children go with the bar. It must be gone before the next row, which looks up its own
    // bar by the same class name.
    ~FakeTaskbar() { ::DestroyWindow(m_bar); }
    HWND Window() const { return m_bar; }

  private:
    // The classes outlive the object, so a second FakeTaskbar fails to register them again; the
    // result is ignored and the first registration serves.
    static void Register(const wchar_t* name) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = name;
        ::RegisterClassW(&wc);
    }
    // A child at the screen rectangle `at`, inside a parent placed at `parentAt`.
    static HWND Child(HWND parent, const wchar_t* name, RECT parentAt, RECT at) {
        // A child's position counts from its parent's client area, which for these borderless
        // windows starts at the window's corner. In the first layout the notification window at
        // (1100,772) in a bar at (0,770) is created at (1100,2), 178 by 26, and the clock at
        // (1220,772) inside it at (120,0), 58 by 26.
        return ::CreateWindowExW(0, name, L"", WS_CHILD | WS_VISIBLE, at.left - parentAt.left,
                                 at.top - parentAt.top, at.right - at.left, at.bottom - at.top, parent,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    HWND m_bar = nullptr;
};

TEST(FindTrayArea, NotificationAreaOfTheTaskbarWithoutTheClock) {
    struct Row {
        const char* name;
        RECT bar, notify, clock, expected;
    };
    // The expected area is the notification window cut at the clock: the first row ends at the
    // clock's left edge, 1220 instead of 1278, and the second starts at its bottom edge, 640
    // instead of 600.
    const Row rows[] = {
        {"taskbar at the bottom: left of the clock",
         {0, 770, 1280, 800},
         {1100, 772, 1278, 798},
         {1220, 772, 1278, 798},
         {1100, 772, 1220, 798}},
        {"taskbar on the right, clock above the icons: below the clock",
         {1200, 0, 1280, 800},
         {1202, 600, 1278, 798},
         {1202, 600, 1278, 640},
         {1202, 640, 1278, 798}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeTaskbar taskbar(row.bar, row.notify, row.clock);
        ASSERT_NE(nullptr, taskbar.Window());
        // The shell may have a window of this class too, so the row goes on only if the lookup by
        // class gives the one made here.
        ASSERT_EQ(taskbar.Window(), ::FindWindowW(L"Shell_TrayWnd", nullptr))
            << "the shell's taskbar came first";
        RECT area{};
        FindTrayArea(&area);
        EXPECT_TRUE(area == row.expected) << Show(area);
    }
}

TEST(FindTrayArea, WineTaskbarWithoutChildrenGivesItsRectangle) {
    // Wine's shell keeps an empty, hidden taskbar window when it shows its
    // own notification area instead.
    const HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    ASSERT_NE(nullptr, taskbar);
    ASSERT_EQ(nullptr, ::GetWindow(taskbar, GW_CHILD));
    RECT area{};
    FindTrayArea(&area);
    EXPECT_TRUE(area == WindowRect(taskbar)) << Show(area);
}

} // namespace
