/*
 * Sends a window to the notification area and brings it back by changing its parent and flipping
 * its visible style bit, drawing the caption animation on the way when Windows animates. Both
 * trips ask FindTrayArea for the tray end of that animation; it tries the taskbar window, then the
 * taskbar position the shell reports, then the work area. The trips share one hidden parent
 * window, which is made when first needed.
 */
#include "tray/tray_animation_win32.h"

#include <shellapi.h>

#include <string>

#include "framework/motion_setting_win32.h"
#include "framework/wide_text.h"
#include "framework/window_class.h"
#include "geometry/rect_win32.h"
#include "tray/tray_area.h"
#include "tray/tray_motion.h"

static_assert(sizeof(void*) != 4 || (sizeof(APPBARDATA) == 36 && sizeof(ANIMATIONINFO) == 8));

namespace {

BOOL CALLBACK VisitTaskbarWindow(HWND window, LPARAM walk) {
    wchar_t className[256];
    const int length = ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
    RECT rc{};
    ::GetWindowRect(window, &rc);
    // A failed name query returns 0 and gives an empty name, which matches no class in Visit, so
    // the walk simply goes on.
    const std::u16string_view name(AsU16(className), static_cast<size_t>(length > 0 ? length : 0));
    return reinterpret_cast<CTrayAreaWalk*>(walk)->Visit(name, ToRect(rc)) == TrayWalk::Continue;
}

// The caption animation is drawn only while the user lets Windows animate.
bool MinimizeAnimationOn() {
    ANIMATIONINFO info{sizeof info, 0};
    // A failed query counts as animation turned off.
    const bool minimize =
        ::SystemParametersInfoW(SPI_GETANIMATION, sizeof info, &info, 0) && info.iMinAnimate != 0;
    return TrayTripAnimated(minimize, ClientAreaAnimationOn());
}

void SetVisibleStyle(HWND window, bool visible) {
    // The style value only: no frame update, no repositioning.
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    ::SetWindowLongW(window, GWL_STYLE, visible ? style | WS_VISIBLE : style & ~WS_VISIBLE);
}

} // namespace

void FindTrayArea(RECT* rc) {
    if (const HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr)) {
        RECT bar{};
        ::GetWindowRect(taskbar, &bar);
        // The walk starts from the whole bar, so a taskbar without a notification window yields
        // its full rectangle. EnumChildWindows returns only after the last callback, so passing
        // the address of this local is enough.
        CTrayAreaWalk walk(ToRect(bar));
        ::EnumChildWindows(taskbar, &VisitTaskbarWindow, reinterpret_cast<LPARAM>(&walk));
        *rc = ToRECT(walk.Result());
        return;
    }
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    if (::SHAppBarMessage(ABM_GETTASKBARPOS, &bar)) {
        // For a bottom taskbar spanning x 0 to 1920 the band runs from 1820 to 1904. An unknown
        // edge gives no band and falls through to the work area.
        if (const std::optional<Rect> band = AppBarTrayArea(bar.uEdge, ToRect(bar.rc))) {
            *rc = ToRECT(*band);
            return;
        }
    }
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    *rc = ToRECT(WorkAreaTrayCorner(ToRect(work)));
}

bool CTrayOwner::HideFromTaskbar(HWND window) {
    const std::wstring windowClass = RegisterWindowClass(0);
    if (!::IsWindow(m_wndTrayOwner.GetSafeHwnd())) {
        if (windowClass.empty() ||
            !m_wndTrayOwner.CreateEx(0, windowClass, L"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
            return false;
    }
    ::SetParent(window, m_wndTrayOwner.GetSafeHwnd());
    return true;
}

void CTrayOwner::AnimateToTray(HWND window) {
    if (MinimizeAnimationOn()) {
        RECT from{};
        ::GetWindowRect(window, &from);
        RECT to{};
        // Both rectangles are taken before the window changes parent, while it still stands
        // visible on the desktop.
        FindTrayArea(&to);
        ::DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
    }
    // Without the hidden parent the window stays on the taskbar, but it
    // still leaves the screen.
    HideFromTaskbar(window);
    SetVisibleStyle(window, false);
}

void CTrayOwner::AnimateFromTray(HWND window) {
    if (MinimizeAnimationOn()) {
        // The window's place is read while it still has the hidden parent.
        RECT to{};
        ::GetWindowRect(window, &to);
        RECT from{};
        FindTrayArea(&from);
        ::SetParent(window, nullptr);
        ::DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
    } else {
        ::SetParent(window, nullptr);
    }
    // Setting the style bit paints nothing by itself, so the redraw after it has to cover frame,
    // background and children.
    SetVisibleStyle(window, true);
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (const HWND owner = m_wndTrayOwner.GetSafeHwnd(); ::IsWindow(owner)) ::SetActiveWindow(owner);
    ::SetActiveWindow(window);
    ::SetForegroundWindow(window);
}
