#pragma once
#include <array>
#include <cstdint>

#include "app/resource.h"
#include "geometry/dpi_scale.h"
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
// 103 pixels show. The pixel sizes are those of 96 DPI, each scaled to
// `dpi` on its own.
inline std::array<ControlPlace, 6> ControlPlaces(int32_t cx, int32_t cy, int dpi = kBaseDpi) {
    auto s = [dpi](int32_t size96) { return ScaleFrom96(size96, dpi); };
    return {{
        {IDC_LIST, 0, 0, cx, cy - s(22)},
        {IDC_LINK, cx - s(103), cy - s(16), cx, s(16)},
        {IDC_SHORT_DATES, s(5), cy - s(19), s(88), s(16)},
        {IDC_REMIND_LABEL, s(112), cy - s(18), s(80), s(16)},
        {IDC_DAYS_LABEL, s(227), cy - s(18), s(30), s(16)},
        {IDC_NOTIFY_DAYS, s(195), cy - s(20), s(27), s(18)},
    }};
}

// The list's column widths at 96 DPI: Name, Birthday, Days Left, Age.
constexpr std::array<int32_t, 4> kColumnWidths96{145, 105, 70, 60};

// A column's width when the window goes from one DPI to another: in
// proportion, so that a width the user has set keeps its share.
inline int32_t RescaledWidth(int32_t width, int fromDpi, int toDpi) {
    return fromDpi > 0 ? MulDivRounded(width, toDpi, fromDpi) : width;
}

} // namespace layout
