#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "geometry/rect.h"

enum class TrayWalk { Continue, Stop };

// Narrows the taskbar's rectangle to its notification area while the
// taskbar's descendant windows are visited in enumeration order: the
// notification window replaces the rectangle, and the clock cuts itself off
// and ends the walk.
class CTrayAreaWalk {
  public:
    explicit CTrayAreaWalk(const Rect& taskbar) : m_rc(taskbar) {}

    TrayWalk Visit(std::u16string_view className, const Rect& window);
    const Rect& Result() const { return m_rc; }

  private:
    Rect m_rc;
};

// The edges an app bar can sit on, numbered as ABE_LEFT..ABE_BOTTOM.
enum class TaskbarEdge : uint32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// The band near the end of a taskbar the shell reports by edge; nothing for
// an edge value the shell should never give.
std::optional<Rect> AppBarTrayArea(uint32_t edge, const Rect& taskbar);

// The 150 x 30 rectangle in the bottom-right corner of the work area.
Rect WorkAreaTrayCorner(const Rect& workArea);
