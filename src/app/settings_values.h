#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The values kept under the "Settings" section, their defaults and how the
// registry's 32-bit numbers map onto the dialog's working copies.
namespace settings {

inline constexpr char16_t kSection[] = u"Settings";
inline constexpr char16_t kShortDates[] = u"ShortDates";
inline constexpr char16_t kSortColumn[] = u"SortColumn";
inline constexpr char16_t kSortAscending[] = u"SortAscending";
inline constexpr char16_t kNotifyDays[] = u"NotifyDays";
inline constexpr char16_t kWindowPosition[] = u"WindowPosition";

inline constexpr int32_t kDefaultShortDates = 0;
inline constexpr int32_t kDefaultSortColumn = 2; // Days Left
inline constexpr int32_t kDefaultSortAscending = 1;
inline constexpr int32_t kDefaultNotifyDays = 3;

// The sort column keeps the low 8 bits: 258 reads as 2.
inline constexpr uint8_t SortColumnFromStored(uint32_t stored) {
    return static_cast<uint8_t>(stored & 0xFFu);
}
inline constexpr int32_t StoredFromSortColumn(uint8_t column) {
    return column;
}

// The lead time keeps the low 16 bits as a signed number and is stored
// sign-extended: 40000 reads as -25536, -1 is stored as 0xFFFFFFFF.
inline constexpr int16_t NotifyDaysFromStored(uint32_t stored) {
    const uint32_t low = stored & 0xFFFFu;
    return static_cast<int16_t>(low >= 0x8000u ? static_cast<int32_t>(low) - 0x10000
                                               : static_cast<int32_t>(low));
}
inline constexpr int32_t StoredFromNotifyDays(int16_t days) {
    return days;
}

// The window's outer rectangle in screen pixels.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const WindowRect& a, const WindowRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

inline constexpr size_t kWindowPositionSize = 16;

// Four signed 32-bit little-endian numbers: left, top, right, bottom.
inline std::array<uint8_t, kWindowPositionSize> EncodeWindowPosition(const WindowRect& rc) {
    std::array<uint8_t, kWindowPositionSize> bytes{};
    const int32_t fields[4] = {rc.left, rc.top, rc.right, rc.bottom};
    for (size_t i = 0; i < 4; ++i) {
        const auto value = static_cast<uint32_t>(fields[i]);
        for (size_t b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<uint8_t>(value >> (8 * b));
    }
    return bytes;
}

// The rectangle of a stored value; nothing unless it holds exactly 16 bytes.
inline std::optional<WindowRect> DecodeWindowPosition(const uint8_t* data, size_t size) {
    if (!data || size != kWindowPositionSize) return std::nullopt;
    int32_t fields[4];
    for (size_t i = 0; i < 4; ++i) {
        uint32_t value = 0;
        for (size_t b = 0; b < 4; ++b)
            value |= static_cast<uint32_t>(data[i * 4 + b]) << (8 * b);
        fields[i] = static_cast<int32_t>(value);
    }
    return WindowRect{fields[0], fields[1], fields[2], fields[3]};
}

} // namespace settings
