#pragma once
#include <array>
#include <cstdint>

#include "app/resource.h"
#include "geometry/rect.h"

// Where the window and its controls go, in pixels.
namespace layout {

// The window's top-left corner at the bottom right of the work area. The
// position comes from the work area's width and height, not its right and
// bottom edges, so with the taskbar at the top or left the window stops
// short of the corner by the taskbar's thickness.
inline Point BottomRightOrigin(const Rect& workArea, int32_t width, int32_t height) {
    return {workArea.Width() - width, workArea.Height() - height};
}

struct ControlPlace {
    int id;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// The controls' places for a client area of cx by cy, in the order they are
// moved. The label reaches past the right edge on purpose: only its first
// 103 pixels show.
inline std::array<ControlPlace, 6> ControlPlaces(int32_t cx, int32_t cy) {
    return {{
        {IDC_LIST, 0, 0, cx, cy - 22},
        {IDC_LINK, cx - 103, cy - 16, cx, 16},
        {IDC_SHORT_DATES, 5, cy - 19, 88, 16},
        {IDC_REMIND_LABEL, 112, cy - 18, 80, 16},
        {IDC_DAYS_LABEL, 227, cy - 18, 30, 16},
        {IDC_NOTIFY_DAYS, 195, cy - 20, 27, 18},
    }};
}

} // namespace layout
