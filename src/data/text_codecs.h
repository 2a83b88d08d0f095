#pragma once
#include <string>
#include <string_view>

// 8-bit line encodings of the data file, decoded to UTF-16.

// Windows code page 1252; its five unassigned bytes map to the C1 controls
// of the same value, as Windows maps them.
void DecodeWindows1252(std::string_view bytes, std::u16string& out);
// ISO 8859-1: every byte is the code point of the same value.
void DecodeLatin1(std::string_view bytes, std::u16string& out);
// UTF-8; each ill-formed sequence becomes one U+FFFD.
void DecodeUtf8(std::string_view bytes, std::u16string& out);

using TextDecoder = void (*)(std::string_view bytes, std::u16string& out);

// The decoder for an encoding name ("windows-1252", "cp1252", "utf-8",
// "utf8", "iso-8859-1", "latin1"; any case), or nullptr for another name.
TextDecoder DecoderForName(std::string_view name);

// Appends text as UTF-8; a lone surrogate is written as U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view text);

std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);
