/*
 * Converts text between byte encodings and UTF-16. The decoders replace what out held and cannot
 * fail: the single-byte ones have a unit for every byte, and the others put U+FFFD where the input
 * is broken. The two single-byte encoders can fail, and then leave in out the part encoded so far.
 * AppendUtf8 adds to its output instead of replacing it. The 8-bit decoders share one signature,
 * so that DecoderForName can hand one out as a function pointer.
 */
#include "data/text_codecs.h"

#include <algorithm>
#include <cstdint>

namespace {

// Bytes 0x80-0x9F of code page 1252.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t kReplacement = 0xFFFD;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Only name is lowered, so a capital letter in expected would never match.
bool EncodingNameIs(std::string_view name, std::string_view expected) {
    if (name.size() != expected.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (AsciiLower(name[i]) != expected[i]) return false;
    }
    return true;
}

void DecodeWindows1252(std::string_view bytes, std::u16string& out) {
    out.resize(bytes.size());
    char16_t* to = out.data();
    for (char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and miss the range test.
        // Through the cast, byte 0x80 takes table entry 0, U+20AC.
        const unsigned char b = static_cast<unsigned char>(c);
        *to++ = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : static_cast<char16_t>(b);
    }
}

bool EncodeWindows1252(std::u16string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (char16_t c : text) {
        // These units have the same value as their byte. Every other unit must be found in the
        // table.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        // The decoding table is searched backwards: U+20AC is entry 0 and becomes byte 0x80, and
        // U+0081 is entry 1 and becomes 0x81. U+0080 has no entry, so it is refused like any
        // character outside the code page.
        const char16_t* const end = kWindows1252High + 32;
        const char16_t* const found = std::find(kWindows1252High, end, c);
        if (found == end) return false;
        out += static_cast<char>(0x80 + (found - kWindows1252High));
    }
    return true;
}

bool EncodeLatin1(std::u16string_view text, std::string& out) {
    out.clear();
    for (char16_t c : text) {
        if (c > 0xFF) return false;
        out += static_cast<char>(c);
    }
    return true;
}

void DecodeLatin1(std::string_view bytes, std::u16string& out) {
    out.resize(bytes.size());
    char16_t* to = out.data();
    for (char c : bytes)
        *to++ = static_cast<char16_t>(static_cast<unsigned char>(c));
}

void DecodeUtf8(std::string_view bytes, std::u16string& out) {
    // At most one UTF-16 unit per byte.
    out.resize(bytes.size());
    char16_t* const begin = out.data();
    char16_t* to = begin;
    size_t i = 0;
    const size_t n = bytes.size();
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        const unsigned char b = at(i);
        if (b < 0x80) {
            *to++ = b;
            ++i;
            continue;
        }
        const Utf8Lead lead = Utf8LeadOf(b);
        // The byte cannot start a sequence, for example a continuation byte on its own. Only this
        // byte is skipped, and decoding goes on at the next.
        if (lead.length == 0) {
            *to++ = kReplacement;
            ++i;
            continue;
        }
        // For E2 82 AC the length is 3 and the mask 0x0F, which leaves 2 of the lead. Each further
        // byte adds six bits: 2 becomes 0x82, then 0x20AC.
        const int length = lead.length;
        // The lead's own bits: 5, 4 or 3 of them.
        uint32_t cp = b & (0x7Fu >> length);
        size_t k = i + 1;
        bool complete = true;
        for (int part = 1; part < length; ++part, ++k) {
            const unsigned char lo = part == 1 ? lead.low : 0x80;
            const unsigned char hi = part == 1 ? lead.high : 0xBF;
            // The end of the input counts as a byte that does not fit, so a sequence cut off there
            // becomes one U+FFFD.
            if (k >= n || at(k) < lo || at(k) > hi) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (at(k) & 0x3F);
        }
        if (!complete) {
            *to++ = kReplacement;
        } else if (cp < 0x10000) {
            *to++ = static_cast<char16_t>(cp);
        } else {
            // Past U+FFFF the value is split into two halves of ten bits. U+1F600 less 0x10000 is
            // 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        // After a break, k stands on the byte that did not fit, and that byte is decoded afresh:
        // E2 82 41 gives U+FFFD and then "A". Skipping it would lose a good character.
        i = k;
    }
    out.resize(static_cast<size_t>(to - begin));
}

void DecodeUtf16Units(std::u16string_view units, std::u16string& out) {
    out.assign(units);
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
        // A pair is stepped over as a whole; otherwise its low half would be met next and replaced
        // as a lone one.
        if (IsHighSurrogate(out[i]) && i + 1 < n && IsLowSurrogate(out[i + 1]))
            ++i;
        else if (IsHighSurrogate(out[i]) || IsLowSurrogate(out[i]))
            out[i] = kReplacement;
    }
}

TextDecoder DecoderForName(std::string_view name) {
    if (EncodingNameIs(name, "windows-1252") || EncodingNameIs(name, "cp1252")) return DecodeWindows1252;
    if (EncodingNameIs(name, "utf-8") || EncodingNameIs(name, "utf8")) return DecodeUtf8;
    if (EncodingNameIs(name, "iso-8859-1") || EncodingNameIs(name, "latin1")) return DecodeLatin1;
    return nullptr;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    // At most three bytes per UTF-16 unit.
    const size_t start = out.size();
    out.resize(start + 3 * text.size());
    // Taken after the resize, which may move the string's storage.
    char* const begin = out.data();
    char* to = begin + start;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = text[i];
        if (cp < 0x80) {
            *to++ = static_cast<char>(cp);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            const bool pair = cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            if (pair) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The pair becomes four bytes,
                // within the six reserved for its two units.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                cp = kReplacement;
            }
        }
        // The branches write all bytes but the last, which has the same form in each case and is
        // written after them. U+20AC gives E2 and 82 here, then AC.
        if (cp < 0x800) {
            *to++ = static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            *to++ = static_cast<char>(0xE0 | (cp >> 12));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            *to++ = static_cast<char>(0xF0 | (cp >> 18));
            *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    out.resize(static_cast<size_t>(to - begin));
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
    std::u16string text;
    DecodeUtf8(bytes, text);
    return text;
}

// A lone surrogate becomes the bytes EF BF BD, so such text does not come back unchanged through
// Utf8ToUtf16.
std::string Utf16ToUtf8(std::u16string_view text) {
    std::string bytes;
    AppendUtf8(bytes, text);
    return bytes;
}
