/*
 * Packs three 8-bit channels into one colour value and takes them apart again.
 */
#pragma once
#include <cstdint>

// Platform colour value, 0x00BBGGRR. kColorNone (the value -1) means no colour.
using ColorRef = std::uint32_t;
constexpr ColorRef kColorNone = 0xFFFFFFFFu;

// Only the low eight bits of each channel count: 256 becomes 0, not 255, so larger values must be
// clamped beforehand.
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
