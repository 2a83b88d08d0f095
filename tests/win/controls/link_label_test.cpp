/*
 * Drives a real label control with real painting, mouse input and cursor changes. CLinkLabel
 * subclasses a plain static control inside a CRecordingWnd, whose record of received messages
 * shows what the label passes on. Colours are judged from the pixels drawn, clicks from the
 * parent's messages and the hover cursor from the system's current one. The tests need a desktop
 * where the window can come to the front, as they move the actual pointer.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "controls/link_label_win32.h"
#include "win/support/pixel_surface.h"
#include "win/support/win_test_util.h"

namespace {

// Given to the static control as its child id, and found again in the low word of WM_COMMAND's
// wParam.
constexpr int kLabelId = 1001;

// The colours of what a window has drawn in its client area, with the
// number of pixels of each.
std::map<COLORREF, size_t> DrawnColours(HWND window) {
    const PixelSurface pixels(window);
    std::map<COLORREF, size_t> colours;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            ++colours[pixels.At(x, y)];
    return colours;
}

// A window with the label at the bottom, as the program's dialog has it; its
// own background differs from the label's, so the label's brush shows.
class LinkLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.Create(L"label parent", {300, 300, 700, 500}, COLOR_WINDOW));
        m_static = ::CreateWindowExW(0, L"Static", L"\u00a9 Quorvane Fennora",
                                     WS_CHILD | WS_VISIBLE | SS_LEFT, 20, 40, 160, 16, m_parent.GetSafeHwnd(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId)),
                                     ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, m_static);
        ASSERT_TRUE(m_label.SubclassWindow(m_static));
        ::SetForegroundWindow(m_parent.GetSafeHwnd());
        ::UpdateWindow(m_parent.GetSafeHwnd());
        // Lets the messages from creation and first painting run out before a test starts.
        PumpPending();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // In screen coordinates, as moving the pointer requires.
    POINT LabelCentre() const {
        RECT rc{};
        ::GetWindowRect(m_static, &rc);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    CRecordingWnd m_parent;
    HWND m_static = nullptr;
    CLinkLabel m_label;
};

TEST_F(LinkLabelTest, StartsInTheSystemTextColour) {
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), m_label.GetTextColour());
    // A static control has to be given SS_NOTIFY before it reports clicks; subclassing alone must
    // not add it.
    EXPECT_EQ(0, ::GetWindowLongW(m_static, GWL_STYLE) & SS_NOTIFY);
}

TEST_F(LinkLabelTest, TextInItsColourOnTheButtonFace) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The two system colours have to differ, or the background check below would pass even if the
    // label used its parent's brush.
    ASSERT_NE(face, ::GetSysColor(COLOR_WINDOW)) << "the label's background would not show";
    struct Row {
        const char* name;
        COLORREF colour;
    };
    // Blue comes back at the end to show that a colour can be set again after others, with no red
    // or green left over.
    const Row rows[] = {
        {"blue, as the program's label", RGB(0, 0, 255)},
        {"red", RGB(255, 0, 0)},
        {"dark green", RGB(0, 128, 0)},
        {"blue again", RGB(0, 0, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Painted before SetTextColour returns: no messages run in between.
        m_label.SetTextColour(row.colour);
        EXPECT_EQ(row.colour, m_label.GetTextColour());
        const std::map<COLORREF, size_t> colours = DrawnColours(m_static);
        // The text covers only a small part of the 160 by 16 px label, so the commonest colour is
        // the background.
        const auto commonest = std::max_element(
            colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(colours.end(), commonest);
        EXPECT_EQ(face, commonest->first) << "background";
        const auto text = colours.find(row.colour);
        // Smoothed letter edges are blends of text and background, so only pixels in the exact
        // colour count and a low threshold is enough.
        EXPECT_GT(text == colours.end() ? 0u : text->second, 10u) << "text pixels in the colour";
        // No trace of the other rows' colours.
        for (const Row& other : rows) {
            if (other.colour != row.colour) {
                EXPECT_EQ(0u, colours.count(other.colour)) << other.name;
            }
        }
    }
}

TEST_F(LinkLabelTest, ClickReachesTheParentOnlyWithNotify) {
    // The plain case has to come first, because EnableNotify() is not undone between the rounds.
    for (bool notify : {false, true}) {
        SCOPED_TRACE(notify ? "notify style" : "plain static");
        if (notify) m_label.EnableNotify();
        EXPECT_EQ(notify, (::GetWindowLongW(m_static, GWL_STYLE) & SS_NOTIFY) != 0);
        // Drops the messages of the round before, so that the count covers this click only.
        m_parent.Clear();
        const POINT at = LabelCentre();
        ::SetForegroundWindow(m_parent.GetSafeHwnd());
        INPUT click[3] = {};
        for (INPUT& input : click)
            input.type = INPUT_MOUSE;
        // Absolute mouse input runs from 0 to 65535 across the primary screen. On one 1280 px
        // wide, x = 400 becomes 400 * 65535 / 1279 = 20495.
        click[0].mi.dx = at.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        click[0].mi.dy = at.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        click[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        // Sent in one call so that no other input gets between the move, the press and the
        // release.
        ASSERT_EQ(3u, ::SendInput(3, click, sizeof(INPUT)));
        // The press reaches the parent itself when the label lets it through.
        ASSERT_TRUE(
            PumpUntil([&] { return m_parent.Count(WM_COMMAND) > 0 || m_parent.Count(WM_LBUTTONUP) > 0; }));
        // Takes in whatever is still queued, so a second notification for the same click would be
        // counted too.
        PumpPending();
        std::vector<Message> clicks;
        // The low word holds the control's id and the high word the notification code; lParam
        // carries the control's window.
        for (const Message& m : m_parent.Received(WM_COMMAND))
            if (LOWORD(m.wParam) == kLabelId && HIWORD(m.wParam) == STN_CLICKED) clicks.push_back(m);
        ASSERT_EQ(notify ? 1u : 0u, clicks.size());
        if (notify) {
            EXPECT_EQ(reinterpret_cast<LPARAM>(m_static), clicks[0].lParam);
        }
    }
}

TEST_F(LinkLabelTest, HoverCursorOverTheLabel) {
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // If both were the same cursor, the rows could not tell a set cursor from the default.
    ASSERT_NE(hand, arrow);
    struct Row {
        const char* name;
        bool notify;
        HCURSOR cursor;
        HCURSOR expected;
    };
    // The middle row passes null, which must take back the hand set before it; the last one shows
    // that it can be set again.
    const Row rows[] = {
        {"hand set, notify style: the hand", true, hand, hand},
        {"none set: the ordinary arrow", true, nullptr, arrow},
        {"hand set again", true, hand, hand},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.notify) m_label.EnableNotify();
        m_label.SetHoverCursor(row.cursor);
        // Away and back, so that the pointer's arrival is news.
        ::SetCursorPos(10, 10);
        // Not an assertion: the wait ends after a second at the latest, whatever the cursor over
        // that spot is.
        PumpUntil([&] { return ::GetCursor() == arrow; }, 1000);
        const POINT at = LabelCentre();
        ::SetCursorPos(at.x, at.y);
        EXPECT_TRUE(PumpUntil([&] { return ::GetCursor() == row.expected; }));
        // The label answers the cursor request itself only with a cursor of its own.
        ::SetCursor(nullptr);
        // The cursor was just cleared, so the one found afterwards comes from this message. The
        // low word of lParam is the hit-test result and the high word the mouse message behind it.
        const LRESULT handled = ::SendMessageW(m_static, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_static),
                                               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(row.expected, ::GetCursor());
        // Without a cursor of its own the label leaves the request to the default handling, whose
        // return value is not checked here.
        if (row.cursor) {
            EXPECT_EQ(TRUE, handled);
        }
    }
}

} // namespace
