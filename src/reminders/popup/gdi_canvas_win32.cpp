/*
 * Carries out the painters' canvas calls on a device context, converting rectangles at the border
 * and taking fonts from a cache that outlasts the single canvas. Fills go to CDrawHelpers, icons
 * and text straight to the system.
 */
#include "reminders/popup/gdi_canvas_win32.h"

#include "framework/paint_dc.h"
#include "framework/wide_text.h"
#include "reminders/popup/popup_font_win32.h"

// Format flags reach DrawTextW untranslated, so these values must be equal.
static_assert(kTextVCenter == DT_VCENTER && kTextWordBreak == DT_WORDBREAK && kTextCalcRect == DT_CALCRECT,
              "text format flags are DrawText's");
static_assert(sizeof(PopupIconHandle) >= sizeof(HICON), "an icon handle fits");

// A linear search by description. A font that could not be made is not stored, so the next call
// tries again. The cache owns the returned handle; callers must not delete it.
HFONT PopupFontCache::Get(const PopupFont& font) {
    for (const auto& [description, handle] : m_fonts)
        if (description == font) return handle.get();
    const LOGFONTW lf = ToLogFont(font);
    UniqueHfont made(::CreateFontIndirectW(&lf));
    if (!made) return nullptr;
    const HFONT result = made.get();
    m_fonts.emplace_back(font, std::move(made));
    return result;
}

int GdiCanvas::BitsPerPixel() const {
    return ::GetDeviceCaps(m_hDC, BITSPIXEL) * ::GetDeviceCaps(m_hDC, PLANES);
}

void GdiCanvas::FillSolid(const Rect& rect, ColorRef color) {
    CDrawHelpers::FillSolidRect(m_hDC, ToRECT(rect), color);
}

void GdiCanvas::FillGradientRect(const Rect& rect, ColorRef from, ColorRef to, bool horizontal) {
    m_helpers.GradientFill(m_hDC, ToRECT(rect), from, to, horizontal);
}

void GdiCanvas::PaintIcon(PopupIconHandle icon, int x, int y) {
    // Size 0 with DI_NORMAL: the icon's own size.
    ::DrawIconEx(m_hDC, x, y, reinterpret_cast<HICON>(icon), 0, 0, 0, nullptr, DI_NORMAL);
}

int GdiCanvas::MeasureText(std::u16string_view text, const Rect& rect, unsigned format,
                           const PopupFont& font) {
    CSelectObject selected(m_hDC, m_fonts.Get(font));
    RECT r = ToRECT(rect);
    ::DrawTextW(m_hDC, AsWide(text.data()), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    // DT_CALCRECT draws nothing and moves the bottom edge to fit the text; with word break, the
    // given width decides the number of lines.
    return r.bottom - r.top;
}

void GdiCanvas::PaintText(std::u16string_view text, const Rect& rect, unsigned format, const PopupFont& font,
                          ColorRef color) {
    // Selected before drawing and held to the end of the call. Transparent mode below keeps the
    // background colour left by FillSolidRect from showing behind the letters.
    CSelectObject selected(m_hDC, m_fonts.Get(font));
    ::SetBkMode(m_hDC, TRANSPARENT);
    ::SetTextColor(m_hDC, color);
    RECT r = ToRECT(rect);
    ::DrawTextW(m_hDC, AsWide(text.data()), static_cast<int>(text.size()), &r, format);
}
