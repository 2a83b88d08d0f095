/*
 * Turns canvas calls into text lines kept in call order, so a test can compare what was drawn, and
 * in which sequence, as plain strings. The overrides format rectangles with Box, colours with Hex
 * and text with Narrow, then hand the line to Add. The public fields bpp and lineHeight are the
 * answers the painting code gets, so a test sets them before it paints.
 */
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "reminders/popup/popup_canvas.h"

inline std::string Hex(ColorRef c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return buf;
}

// Works on UTF-16 units: one from 0x80 up becomes '?', so an umlaut gives one and a surrogate pair
// two. Different non-ASCII texts can therefore come out equal.
inline std::string Narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Writes every drawing call down as one line, colours as RRGGBB.
class RecordingCanvas : public PopupCanvas {
  public:
    // Asking for the depth leaves no line in commands.
    int BitsPerPixel() const override { return bpp; }
    void FillSolid(const Rect& r, ColorRef c) override { Add("fill " + Box(r) + " " + Hex(c)); }
    void FillGradientRect(const Rect& r, ColorRef from, ColorRef to, bool horizontal) override {
        Add(std::string(horizontal ? "hgrad " : "vgrad ") + Box(r) + " " + Hex(from) + ">" + Hex(to));
    }
    void PaintIcon(PopupIconHandle icon, int x, int y) override {
        Add("icon #" + std::to_string(icon) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    int MeasureText(std::u16string_view text, const Rect& r, unsigned format, const PopupFont&) override {
        // Measuring is recorded too, so an extra or moved measurement changes the expected list.
        Add("measure '" + Narrow(text) + "' " + Box(r) + " fmt " + std::to_string(format));
        return lineHeight;
    }
    void PaintText(std::u16string_view text, const Rect& r, unsigned format, const PopupFont& font,
                   ColorRef c) override {
        Add("text '" + Narrow(text) + "' " + Box(r) + " fmt " + std::to_string(format) + " w" +
            std::to_string(font.weight) + (font.underline ? " u" : "") + " " + Narrow(font.faceName) + " " +
            Hex(c));
    }

    static std::string Box(const Rect& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
               "," + std::to_string(r.bottom) + ")";
    }
    void Add(std::string s) { commands.push_back(std::move(s)); }

    int bpp = 32;
    int lineHeight = 26;
    std::vector<std::string> commands;
};
