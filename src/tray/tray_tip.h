#pragma once
#include <cstddef>
#include <string_view>

// Copies a tooltip into a fixed, null-terminated field of `capacity` wide
// characters (capacity >= 1), cutting it to its first capacity - 1
// characters. Returns how many characters were kept.
size_t CopyTrayTip(std::u16string_view tip, char16_t* field, size_t capacity);
