#pragma once
#include <string>
#include <string_view>

// 8-bit line encodings of the data file, decoded to UTF-16.

// Windows code page 1252; its five unassigned bytes map to the C1 controls
// of the same value, as Windows maps them.
void DecodeWindows1252(std::string_view bytes, std::u16string& out);
// Text in code page 1252 as DecodeWindows1252 reads it; false when a
// character has no byte there.
bool EncodeWindows1252(std::u16string_view text, std::string& out);
// Text in ISO 8859-1; false when a character is past U+00FF.
bool EncodeLatin1(std::u16string_view text, std::string& out);
// ISO 8859-1: every byte is the code point of the same value.
void DecodeLatin1(std::string_view bytes, std::u16string& out);
// UTF-8; each ill-formed sequence becomes one U+FFFD.
void DecodeUtf8(std::string_view bytes, std::u16string& out);
// UTF-16 code units as they are, each unpaired surrogate replaced by U+FFFD.
void DecodeUtf16Units(std::u16string_view units, std::u16string& out);

// What a UTF-8 lead byte starts: the length of its sequence (0 for a byte
// that starts none) and the range of the byte after it, which rules out
// overlong forms, surrogates and values past U+10FFFF. Any further byte is
// 0x80-0xBF.
struct Utf8Lead {
    int length;
    unsigned char low, high;
};
constexpr Utf8Lead Utf8LeadOf(unsigned char b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    return {0, 0, 0};
}

constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

using TextDecoder = void (*)(std::string_view bytes, std::u16string& out);

// The decoder for an encoding name ("windows-1252", "cp1252", "utf-8",
// "utf8", "iso-8859-1", "latin1"; any case), or nullptr for another name.
TextDecoder DecoderForName(std::string_view name);
// True when an encoding's name is expected (lower-case ASCII), ignoring the
// case of ASCII letters.
bool EncodingNameIs(std::string_view name, std::string_view expected);

// Appends text as UTF-8; a lone surrogate is written as U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view text);

std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);
