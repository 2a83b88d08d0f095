/*
 * Fills land in a row-major vector of colours that starts out in one background colour, so a test
 * can run painting code on it and then read single pixels back with At. Both fills leave out the
 * right and bottom edges of the rectangle and go through Set, which does the clipping. The icon
 * and text calls leave the pixels alone.
 */
#pragma once
#include <vector>

#include "reminders/popup/draw_operations.h"
#include "reminders/popup/popup_canvas.h"

// A pixel surface with the platform's clipping: what a painter leaves on
// the screen, without a screen. Text and icons are not rendered.
class RasterCanvas : public PopupCanvas {
  public:
    RasterCanvas(int width, int height, ColorRef background = MakeRgb(255, 0, 255))
        : m_nWidth(width), m_nHeight(height), m_pixels(static_cast<size_t>(width * height), background) {}

    int BitsPerPixel() const override { return 32; }
    void FillSolid(const Rect& r, ColorRef c) override {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                Set(x, y, c);
    }
    void FillGradientRect(const Rect& r, ColorRef from, ColorRef to, bool horizontal) override {
        // Steps count over the unclipped rectangle, so a gradient partly off the surface keeps its
        // colours: with left -2 and width 10, column 0 gets step 2 of 10.
        const int count = horizontal ? r.Width() : r.Height();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                Set(x, y, GradientColorAt(from, to, horizontal ? x - r.left : y - r.top, count));
    }
    void PaintIcon(PopupIconHandle, int, int) override {}
    int MeasureText(std::u16string_view, const Rect&, unsigned, const PopupFont&) override { return 13; }
    void PaintText(std::u16string_view, const Rect&, unsigned, const PopupFont&, ColorRef) override {}

    // No bounds check, unlike Set: x and y must lie inside the surface. At width 10, (10, 0) would
    // address the first pixel of row 1.
    ColorRef At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_nWidth + x)]; }

  private:
    void Set(int x, int y, ColorRef c) {
        if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
            m_pixels[static_cast<size_t>(y * m_nWidth + x)] = c;
    }
    int m_nWidth;
    int m_nHeight;
    std::vector<ColorRef> m_pixels;
};
