#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/rect.h"
#include "reminders/popup/color_ref.h"

// Text format flags, the values of the platform's DrawText.
constexpr unsigned kTextVCenter = 0x0004;
constexpr unsigned kTextWordBreak = 0x0010;
constexpr unsigned kTextCalcRect = 0x0400;

// Opaque handle of an icon image as the platform knows it; 0 is none.
using PopupIconHandle = std::uintptr_t;

// Full description of a font, the fields of the platform's LOGFONT.
struct PopupFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::u16string faceName;

    bool operator==(const PopupFont& o) const {
        return height == o.height && width == o.width && escapement == o.escapement &&
               orientation == o.orientation && weight == o.weight && italic == o.italic &&
               underline == o.underline && strikeOut == o.strikeOut && charSet == o.charSet &&
               outPrecision == o.outPrecision && clipPrecision == o.clipPrecision && quality == o.quality &&
               pitchAndFamily == o.pitchAndFamily && faceName == o.faceName;
    }
    bool operator!=(const PopupFont& o) const { return !(*this == o); }
};

// The drawing surface the painters draw on: a device context on Windows, a
// recorder in tests.
class PopupCanvas {
  public:
    virtual ~PopupCanvas() = default;

    virtual int BitsPerPixel() const = 0;
    virtual void FillSolid(const Rect& rect, ColorRef color) = 0;
    // A linear gradient from `from` at the left (horizontal) or top to `to`.
    virtual void FillGradientRect(const Rect& rect, ColorRef from, ColorRef to, bool horizontal) = 0;
    // Draws the icon at its own size with its top-left corner at (x, y).
    virtual void PaintIcon(PopupIconHandle icon, int x, int y) = 0;
    // Height of the text as laid out in `rect` (top and bottom ignored).
    virtual int MeasureText(std::u16string_view text, const Rect& rect, unsigned format,
                            const PopupFont& font) = 0;
    // Draws with a transparent background.
    virtual void PaintText(std::u16string_view text, const Rect& rect, unsigned format, const PopupFont& font,
                           ColorRef color) = 0;
};
