#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// A screen rectangle in pixels, the shape of a Win32 RECT.
struct TrayRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const TrayRect& a, const TrayRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

enum class TrayWalk { Continue, Stop };

// Narrows the taskbar's rectangle to its notification area while the
// taskbar's descendant windows are visited in enumeration order: the
// notification window replaces the rectangle, and the clock cuts itself off
// and ends the walk.
class CTrayAreaWalk {
  public:
    explicit CTrayAreaWalk(const TrayRect& taskbar) : m_rc(taskbar) {}

    TrayWalk Visit(std::u16string_view className, const TrayRect& window);
    const TrayRect& Result() const { return m_rc; }

  private:
    TrayRect m_rc;
};

// The edges an app bar can sit on, numbered as ABE_LEFT..ABE_BOTTOM.
enum class TaskbarEdge : uint32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// The band near the end of a taskbar the shell reports by edge; nothing for
// an edge value the shell should never give.
std::optional<TrayRect> AppBarTrayArea(uint32_t edge, const TrayRect& taskbar);

// The 150 x 30 rectangle in the bottom-right corner of the work area.
TrayRect WorkAreaTrayCorner(const TrayRect& workArea);
