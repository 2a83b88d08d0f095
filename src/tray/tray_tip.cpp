/*
 * Copies text cut to fit: capacity 4 turns "abcdef" into "abc", returning 3.
 */
#include "tray/tray_tip.h"

#include <algorithm>

size_t CopyTrayTip(std::u16string_view tip, char16_t* field, size_t capacity) {
    const size_t kept = std::min(tip.size(), capacity - 1);
    std::copy_n(tip.data(), kept, field);
    field[kept] = u'\0';
    return kept;
}
