#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/list_columns.h"
#include "geometry/rect.h"
#include "reminders/reminder_rule.h"

// The values kept under the "Settings" section, their defaults and how the
// registry's 32-bit numbers map onto the dialog's working copies.
namespace settings {

inline constexpr char16_t kSection[] = u"Settings";
inline constexpr char16_t kShortDates[] = u"ShortDates";
inline constexpr char16_t kSortColumn[] = u"SortColumn";
inline constexpr char16_t kSortAscending[] = u"SortAscending";
inline constexpr char16_t kNotifyDays[] = u"NotifyDays";
inline constexpr char16_t kWindowPosition[] = u"WindowPosition";

// The defaults of the sort column and the lead time are kDefaultSortColumn
// and kDefaultNotifyDays, shared with the console front end.
inline constexpr int32_t kDefaultShortDates = 0;
inline constexpr int32_t kDefaultSortAscending = 1;

// A stored value is read back through ToSortColumn and ToNotifyDays. The
// sort column is stored zero-extended, the lead time sign-extended: -1 is
// stored as 0xFFFFFFFF.
inline constexpr int32_t StoredFromSortColumn(uint8_t column) {
    return column;
}
inline constexpr int32_t StoredFromNotifyDays(int16_t days) {
    return days;
}

inline constexpr size_t kWindowPositionSize = 16;

// The window's outer rectangle in screen pixels, as four signed 32-bit
// little-endian numbers: left, top, right, bottom.
inline std::array<uint8_t, kWindowPositionSize> EncodeWindowPosition(const Rect& rc) {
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
inline std::optional<Rect> DecodeWindowPosition(const uint8_t* data, size_t size) {
    if (!data || size != kWindowPositionSize) return std::nullopt;
    int32_t fields[4];
    for (size_t i = 0; i < 4; ++i) {
        uint32_t value = 0;
        for (size_t b = 0; b < 4; ++b)
            value |= static_cast<uint32_t>(data[i * 4 + b]) << (8 * b);
        fields[i] = static_cast<int32_t>(value);
    }
    return Rect{fields[0], fields[1], fields[2], fields[3]};
}

// The distance from one stored edge to the other, as the window's width or
// height. A hand-edited rectangle can span more than the int range (from
// INT32_MIN to INT32_MAX): its span is cut to the range instead of wrapping
// round to a negative size.
inline constexpr int32_t StoredSpan(int32_t from, int32_t to) {
    const int64_t span = int64_t{to} - int64_t{from};
    if (span > INT32_MAX) return INT32_MAX;
    if (span < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(span);
}

} // namespace settings
