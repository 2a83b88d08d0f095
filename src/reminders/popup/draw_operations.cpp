/*
 * Breaks the painters' gradients and frames down into the canvas's fill calls. A gradient
 * described by a colour object becomes one or two plain gradients, and the plain overload decides
 * whether each needs a real gradient or just a solid fill.
 */
#include "reminders/popup/draw_operations.h"

#include <algorithm>

void FillGradient(PopupCanvas& dc, const Rect& rect, ColorRef from, ColorRef to, bool horizontal) {
    if (rect.IsEmpty()) return;
    if (dc.BitsPerPixel() <= 8 || from == to) {
        dc.FillSolid(rect, from);
        return;
    }
    dc.FillGradientRect(rect, from, to, horizontal);
}

void FillGradient(PopupCanvas& dc, const Rect& rect, const CPaintManagerColorGradient& colors,
                  bool horizontal) {
    const ColorRef light = colors.Light();
    const ColorRef dark = colors.Dark();
    const float factor = colors.m_fGradientFactor;
    // At 0.5 the mix would be the ordinary midpoint, so one linear gradient does.
    if (factor == 0.5f) {
        FillGradient(dc, rect, light, dark, horizontal);
        return;
    }
    // A factor of 0.75 with light 200 and dark 100 puts 175 at the middle instead of 150. The cap
    // matters because MakeRgb would wrap values above 255.
    auto mixChannel = [factor](int l, int d) {
        return std::min(
            255, static_cast<int>(static_cast<float>(l) * factor + static_cast<float>(d) * (1 - factor)));
    };
    const ColorRef mix =
        MakeRgb(mixChannel(RedOf(light), RedOf(dark)), mixChannel(GreenOf(light), GreenOf(dark)),
                mixChannel(BlueOf(light), BlueOf(dark)));
    Rect first = rect;
    Rect second = rect;
    if (horizontal) {
        // The first half takes the odd pixel: a width of 5 splits into 3 and 2, with no gap or
        // overlap.
        first.right = rect.left + (rect.Width() + 1) / 2;
        second.left = first.right;
    } else {
        first.bottom = rect.top + (rect.Height() + 1) / 2;
        second.top = first.bottom;
    }
    FillGradient(dc, first, light, mix, horizontal);
    FillGradient(dc, second, mix, dark, horizontal);
}

void DrawFrame3d(PopupCanvas& dc, const Rect& r, ColorRef topLeft, ColorRef bottomRight) {
    dc.FillSolid({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    dc.FillSolid({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    dc.FillSolid({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    dc.FillSolid({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

ColorRef GradientColorAt(ColorRef from, ColorRef to, int index, int count) {
    if (count <= 1) return from;
    // The last line stops short of `to`: from 0 to 100 in 4 lines gives 0, 25, 50 and 75.
    auto channel = [index, count](int a, int b) { return a + (b - a) * index / count; };
    return MakeRgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                   channel(BlueOf(from), BlueOf(to)));
}
