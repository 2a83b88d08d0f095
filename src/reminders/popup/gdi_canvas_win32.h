#pragma once
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "framework/unique_handle.h"
#include "geometry/rect_win32.h"
#include "reminders/popup/draw_helpers_win32.h"
#include "reminders/popup/popup_canvas.h"

// The fonts a popup draws with, each made once from its description and
// kept for the popup's life.
class PopupFontCache {
  public:
    // Null when the font cannot be made; the DC's font is used then.
    HFONT Get(const PopupFont& font);
    size_t Size() const { return m_fonts.size(); }

  private:
    std::vector<std::pair<PopupFont, UniqueHfont>> m_fonts;
};

// The painters' drawing surface over a device context.
class GdiCanvas : public PopupCanvas {
  public:
    GdiCanvas(HDC dc, const CDrawHelpers& helpers, PopupFontCache& fonts)
        : m_hDC(dc), m_helpers(helpers), m_fonts(fonts) {}

    int BitsPerPixel() const override;
    void FillSolid(const Rect& rect, ColorRef color) override;
    void FillGradientRect(const Rect& rect, ColorRef from, ColorRef to, bool horizontal) override;
    void PaintIcon(PopupIconHandle icon, int x, int y) override;
    int MeasureText(std::u16string_view text, const Rect& rect, unsigned format,
                    const PopupFont& font) override;
    void PaintText(std::u16string_view text, const Rect& rect, unsigned format, const PopupFont& font,
                   ColorRef color) override;

  private:
    HDC m_hDC;
    const CDrawHelpers& m_helpers;
    PopupFontCache& m_fonts;
};
