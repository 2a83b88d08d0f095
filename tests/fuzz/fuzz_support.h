#pragma once
// What the fuzz targets share: the failure report and the ways raw bytes
// become UTF-16 texts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/text_codecs.h"

// A property that does not hold: says which and why, then aborts, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void FuzzPropertyFailed(const char* file, int line, const char* condition,
                                            const std::string& detail) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n  %s\n", file, line, condition, detail.c_str());
    std::abort();
}

// detail is built only when the property fails.
#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition)) FuzzPropertyFailed(__FILE__, __LINE__, #condition, (detail));                      \
    } while (false)

// A text for a failure report: UTF-8, control characters and non-ASCII
// written as \u escapes, so that the report shows exactly what was compared.
inline std::string Shown(std::u16string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(c >> shift) & 0xF];
    }
    return out + "\"";
}

inline bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

inline bool AllDigits(std::u16string_view text) {
    for (char16_t c : text) {
        if (!IsAsciiDigit(c)) return false;
    }
    return !text.empty();
}

// How raw bytes become a UTF-16 text: one unit per byte (every ASCII
// character easy to reach), little-endian pairs (any unit, unpaired
// surrogates too), or UTF-8 (pairs for characters outside the BMP).
enum class TextForm : uint8_t { Bytes, Utf16Pairs, Utf8 };

inline TextForm TextFormFrom(uint8_t choice) {
    return static_cast<TextForm>(choice % 3);
}

inline std::u16string TextFromBytes(std::string_view bytes, TextForm form) {
    std::u16string text;
    switch (form) {
    case TextForm::Bytes:
        DecodeLatin1(bytes, text);
        break;
    case TextForm::Utf16Pairs:
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1])
                                                                               << 8);
        break;
    case TextForm::Utf8:
        DecodeUtf8(bytes, text);
        break;
    }
    return text;
}

// The pieces of bytes between separator bytes, at most limit of them (the
// last one keeps the rest).
inline std::vector<std::string_view> SplitBytes(std::string_view bytes, char separator, size_t limit) {
    std::vector<std::string_view> pieces;
    while (pieces.size() + 1 < limit) {
        const size_t at = bytes.find(separator);
        if (at == std::string_view::npos) break;
        pieces.push_back(bytes.substr(0, at));
        bytes.remove_prefix(at + 1);
    }
    pieces.push_back(bytes);
    return pieces;
}
