#pragma once
#include <string>
#include <string_view>

#include "data/text_codecs.h"

// Windows wide text (UTF-16 in wchar_t) to and from UTF-8, for pipes and
// files: a lone surrogate is written as U+FFFD and an ill-formed sequence
// read as one.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

inline std::string WideToUtf8(std::wstring_view text) {
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

inline std::wstring Utf8ToWide(std::string_view bytes) {
    const std::u16string text = Utf8ToUtf16(bytes);
    return std::wstring(text.begin(), text.end());
}
