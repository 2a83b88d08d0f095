/*
 * Runs short byte strings through the decoders, and text through the UTF-8 encoder, and compares
 * the results with literals. The decoders are plain functions of one TextDecoder type, so a single
 * helper drives them and the name lookup is checked by comparing pointers. Ill-formed input has to
 * give U+FFFD, not a failure.
 */
#include "data/text_codecs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Decode(TextDecoder decoder, const std::string& bytes) {
    // The old content shows that a decoder replaces its output: one that only appended would leave
    // "stale" in front.
    std::u16string text = u"stale";
    decoder(bytes, text);
    return text;
}

TEST(TextCodecs, Windows1252) {
    struct Case {
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"Anna", u"Anna"},
        {"\xc9mile", u"\u00c9mile"},
        {"\x80\x8a\x9f\xa0\xff", u"\u20ac\u0160\u0178\u00a0\u00ff"},
        {"\x81\x8d\x8f\x90\x9d", u"\u0081\u008d\u008f\u0090\u009d"}, // unassigned: the C1 control
        {"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(DecodeWindows1252, c.bytes), c.expected) << c.bytes;
    }
    // Byte 0x80 is the euro sign in windows-1252 but stays U+0080 in Latin-1.
    EXPECT_EQ(Decode(DecodeLatin1, "\x80\xc9"), u"\u0080\u00c9");
}

TEST(TextCodecs, Utf8WithIllFormedSequences) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // The number of U+FFFD matters. Bytes that begin a possible character are replaced together:
    // E2 82 gives one. 80 can never follow E0, so E0 80 AF gives three.
    const Case cases[] = {
        {"ASCII", "abc", u"abc"},
        {"two, three and four bytes", "\xc3\x89\xe2\x82\xac\xf0\x9f\x98\x80", u"\u00c9\u20ac\U0001F600"},
        {"lone continuation", "a\x80z", u"a\ufffdz"},
        {"overlong two bytes", "\xc0\xafz", u"\ufffd\ufffdz"},
        {"overlong three bytes", "\xe0\x80\xafz", u"\ufffd\ufffd\ufffdz"},
        {"surrogate encoded", "\xed\xa0\x80z", u"\ufffd\ufffd\ufffdz"},
        {"past U+10FFFF", "\xf4\x90\x80\x80z", u"\ufffd\ufffd\ufffd\ufffdz"},
        {"truncated at the end", "a\xe2\x82", u"a\ufffd"},
        {"truncated before ASCII", "\xe2\x82z", u"\ufffdz"},
        {"invalid lead bytes", "\xff\xfe\xf5", u"\ufffd\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(DecodeUtf8, c.bytes), c.expected);
    }
}

TEST(TextCodecs, Utf8Output) {
    EXPECT_EQ(Utf16ToUtf8(u"\u00c9mile \u20ac \U0001F600"), "\xc3\x89mile \xe2\x82\xac \xf0\x9f\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xef\xbf\xbdx");
    EXPECT_EQ(Utf16ToUtf8(u"x" + std::u16string(1, char16_t(0xDC00))), "x\xef\xbf\xbd");
    // Every code point goes through both directions unchanged.
    for (uint32_t cp : {0x1u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::u16string text;
        if (cp < 0x10000) {
            text += static_cast<char16_t>(cp);
        } else {
            // For U+10FFFF the difference is 0xFFFFF, and both ten-bit halves are 0x3FF: the pair
            // is DBFF DFFF.
            text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text) << cp;
    }
}

TEST(TextCodecs, DecoderNames) {
    EXPECT_EQ(DecoderForName("windows-1252"), DecodeWindows1252);
    EXPECT_EQ(DecoderForName("CP1252"), DecodeWindows1252);
    EXPECT_EQ(DecoderForName("UTF-8"), DecodeUtf8);
    EXPECT_EQ(DecoderForName("utf8"), DecodeUtf8);
    EXPECT_EQ(DecoderForName("Latin1"), DecodeLatin1);
    EXPECT_EQ(DecoderForName("iso-8859-1"), DecodeLatin1);
    // An unknown name gives null, not a default decoder, so callers have to test the result.
    EXPECT_EQ(DecoderForName("ebcdic"), nullptr);
    EXPECT_EQ(DecoderForName(""), nullptr);
}

} // namespace
