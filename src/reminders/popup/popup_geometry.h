/*
 * Packs and splits colours and supplies points and rectangles in plain integers. Rectangles are
 * values: Deflated and Offset return a new one, and nothing here puts crossed edges back in order,
 * which IsEmpty reports as empty.
 */
#pragma once
#include <cstdint>

// Platform colour value, 0x00BBGGRR. kColorNone (the value -1) means no colour.
using ColorRef = std::uint32_t;
// Its top byte is set, which MakeRgb never does, so even white, 0x00FFFFFF, differs from it.
// Compare before splitting a colour: RedOf would give 255 here.
constexpr ColorRef kColorNone = 0xFFFFFFFFu;

// Keeps the low eight bits of each part, so 256 becomes 0. MakeRgb(0, 61, 178) gives 0x00B23D00.
constexpr ColorRef MakeRgb(int red, int green, int blue) {
    return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(ColorRef c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

struct PopupPoint {
    int x = 0;
    int y = 0;
};

// Rectangle with inclusive left/top and exclusive right/bottom edges.
struct PopupRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(PopupPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // A common area that is not empty; touching edges do not count.
    bool Overlaps(const PopupRect& o) const {
        return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    // Too large a d crosses the edges: a width of 10 deflated by 6 becomes -2.
    PopupRect Deflated(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    PopupRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const PopupRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const PopupRect& o) const { return !(*this == o); }
};
