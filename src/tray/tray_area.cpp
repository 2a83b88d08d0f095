#include "tray/tray_area.h"

namespace {
// How far above the area's bottom the clock must end to count as sitting
// above the icons (a vertical taskbar).
constexpr int32_t kClockAboveSlack = 5;
// The app-bar band: it ends this far before the taskbar's end and is this
// long plus the margin.
constexpr int32_t kBandReach = 100;
constexpr int32_t kBandMargin = 16;
constexpr int32_t kCornerWidth = 150;
constexpr int32_t kCornerHeight = 30;
} // namespace

TrayWalk CTrayAreaWalk::Visit(std::u16string_view className, const Rect& window) {
    if (className == u"TrayNotifyWnd") {
        m_rc = window;
        return TrayWalk::Continue;
    }
    if (className == u"TrayClockWClass") {
        if (window.bottom < m_rc.bottom - kClockAboveSlack)
            m_rc.top = window.bottom;
        else
            m_rc.right = window.left;
        return TrayWalk::Stop;
    }
    return TrayWalk::Continue;
}

std::optional<Rect> AppBarTrayArea(uint32_t edge, const Rect& taskbar) {
    switch (static_cast<TaskbarEdge>(edge)) {
    case TaskbarEdge::Left:
    case TaskbarEdge::Right:
        return Rect{taskbar.left, taskbar.bottom - kBandReach, taskbar.right, taskbar.bottom - kBandMargin};
    case TaskbarEdge::Top:
    case TaskbarEdge::Bottom:
        return Rect{taskbar.right - kBandReach, taskbar.top, taskbar.right - kBandMargin, taskbar.bottom};
    }
    return std::nullopt;
}

Rect WorkAreaTrayCorner(const Rect& workArea) {
    return Rect{workArea.right - kCornerWidth, workArea.bottom - kCornerHeight, workArea.right,
                workArea.bottom};
}
