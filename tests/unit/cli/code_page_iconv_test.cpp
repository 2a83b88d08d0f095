#include "cli/code_page_iconv.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/cli_encoding.h"
#include "data/text_codecs.h"

namespace {

TEST(IconvCodePages, DecodesLinesOfOtherCodePages) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"windows-1251", "\xc9\xe2\xe0\xed \x88", u"\u0419\u0432\u0430\u043d \u20ac"},
        {"CP1251", "\xc9", u"\u0419"},
        {"iso-8859-2", "\xa3ucja W\xb1s", u"\u0141ucja W\u0105s"},
        {"cp932", "\x8e\x52\x93\x63 \xb1", u"\u5c71\u7530 \uff71"},
        {"cp932", "ab\x82", u"ab\ufffd"}, // a lead byte cut short by the line's end
        {"cp932",
         "a\x82\x20"
         "b",
         u"a\ufffd b"},                 // a lead byte without its partner
        {"cp932", "\xa0z", u"\ufffdz"}, // a byte that is no character
        {"ISO-2022-JP", "\x1b$B$\"\x1b(B;x", u"\u3042;x"},
        {"ISO-2022-JP", "\x1b$B$\"", u"\u3042"}, // each line starts from the initial state
        {"ISO-2022-JP", "$\"", u"$\""},
        {"koi8-r", "\xe9\xd7\xc1\xce", u"\u0418\u0432\u0430\u043d"},
        {"windows-1251", "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.bytes);
        const DecodeIntoFn decode = IconvDecoder(c.name);
        ASSERT_TRUE(decode);
        std::u16string text = u"stale";
        decode(c.bytes, text);
        EXPECT_EQ(Utf16ToUtf8(text), Utf16ToUtf8(c.text));
        EXPECT_TRUE(KeepsAscii(decode));
    }
}

TEST(IconvCodePages, NamesItCannotReadTheFileIn) {
    EXPECT_FALSE(IconvDecoder("klingon"));
    EXPECT_FALSE(IconvDecoder(""));
    // Known to iconv, but not 8-bit code pages that keep ASCII as it is.
    for (const char* name : {"UTF-16", "UTF-32", "IBM037"}) {
        SCOPED_TRACE(name);
        const DecodeIntoFn decode = IconvDecoder(name);
        ASSERT_TRUE(decode);
        EXPECT_FALSE(KeepsAscii(decode));
        EXPECT_FALSE(ForcedDecoding(name, IconvDecoder));
    }
    const auto forced = ForcedDecoding("windows-1251", IconvDecoder);
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->encoding, TextEncoding::Ansi);
}

} // namespace
