/*
 * Fills rectangles with a gradient or a single colour through GDI. The constructor decides whether
 * the system's GradientFill is available; without it, or when a call to it fails, the gradient is
 * built from one-pixel lines, each filled by FillSolidRect.
 */
#include "reminders/popup/draw_helpers_win32.h"

#include "reminders/popup/draw_operations.h"

CDrawHelpers::CDrawHelpers(bool usePlatformGradient) {
    if (!usePlatformGradient) return;
    m_hMsimg32.reset(::LoadLibraryW(L"msimg32.dll"));
    // Stays null if the library did not load. The pointer is valid only while m_hMsimg32 holds the
    // module.
    m_pfnGradientFill = LookUpProc<GradientFillFn>(m_hMsimg32.get(), "GradientFill");
}

void CDrawHelpers::GradientFill(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool horizontal) const {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    if (m_pfnGradientFill) {
        auto vertex = [](LONG x, LONG y, COLORREF c) {
            // TRIVERTEX channels have 16 bits, so the 8-bit value goes into the high byte: 255
            // becomes 0xFF00.
            return TRIVERTEX{x,
                             y,
                             static_cast<COLOR16>(GetRValue(c) << 8),
                             static_cast<COLOR16>(GetGValue(c) << 8),
                             static_cast<COLOR16>(GetBValue(c) << 8),
                             0};
        };
        TRIVERTEX vertices[2] = {vertex(rect.left, rect.top, from), vertex(rect.right, rect.bottom, to)};
        GRADIENT_RECT order{0, 1};
        if (m_pfnGradientFill(dc, vertices, 2, &order, 1,
                              horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V))
            return;
        // A failed call falls through to the hand-drawn gradient.
    }
    const int count = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    for (int i = 0; i < count; ++i) {
        const COLORREF c = GradientColorAt(from, to, i, count);
        const RECT line = horizontal ? RECT{rect.left + i, rect.top, rect.left + i + 1, rect.bottom}
                                     : RECT{rect.left, rect.top + i, rect.right, rect.top + i + 1};
        FillSolidRect(dc, line, c);
    }
}

// An opaque ExtTextOutW with no characters paints just the rectangle in the background colour, so
// no brush has to be created and freed.
void CDrawHelpers::FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
    ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}
