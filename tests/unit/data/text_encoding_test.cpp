/*
 * Checks how the encoding of a file is told from its bytes, with one table serving both the
 * one-call DetectEncoding and a CEncodingDetector fed in pieces. A mark at the start decides at
 * once; without one, only well-formed UTF-8 with at least one non-ASCII character counts as UTF-8,
 * and the rest is ANSI. The last test covers long input and the moment at which Decided turns
 * true.
 */
#include "data/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Comparing names instead of enum values makes a failed check readable.
const char* Name(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Ansi:
        return "ANSI";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16Le:
        return "UTF-16LE";
    case TextEncoding::Utf16Be:
        return "UTF-16BE";
    }
    return "?";
}

struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    // Bytes the mark takes at the start: 3 for UTF-8, 2 for UTF-16, 0 without one.
    size_t mark;
};

// Some literals are split because a \x escape takes in every hex digit that follows: "\xbf" and
// "1" in one literal would be a single escape. Rows with NUL bytes give their length, since a
// string built from a plain literal ends at the first NUL.
const Case kCases[] = {
    {"empty", "", TextEncoding::Ansi, 0},
    {"ASCII only", "1=Anna;07.03.1985;0;;\r\n", TextEncoding::Ansi, 0},
    {"windows-1252", "1=J\xfcrgen M\xfcller;;1;;\r\n", TextEncoding::Ansi, 0},
    {"UTF-8 without a mark", "1=J\xc3\xbcrgen M\xc3\xbcller;;1;;\r\n", TextEncoding::Utf8, 0},
    {"UTF-8 with a mark",
     "\xef\xbb\xbf"
     "1=J\xc3\xbcrgen;;1;;",
     TextEncoding::Utf8, 3},
    {"UTF-8 mark before ASCII",
     "\xef\xbb\xbf"
     "1=A;;1;;",
     TextEncoding::Utf8, 3},
    {"UTF-8 mark before ill-formed bytes", "\xef\xbb\xbf\xff\xfe", TextEncoding::Utf8, 3},
    {"UTF-8 mark and nothing else", "\xef\xbb\xbf", TextEncoding::Utf8, 3},
    {"UTF-16LE mark",
     std::string("\xff\xfe"
                 "1\0=\0",
                 6),
     TextEncoding::Utf16Le, 2},
    {"UTF-16BE mark",
     std::string("\xfe\xff\0"
                 "1\0=",
                 6),
     TextEncoding::Utf16Be, 2},
    {"UTF-16LE mark and nothing else", "\xff\xfe", TextEncoding::Utf16Le, 2},
    {"UTF-16BE mark and nothing else", "\xfe\xff", TextEncoding::Utf16Be, 2},
    {"UTF-16 mark, odd length",
     "\xff\xfe"
     "1",
     TextEncoding::Utf16Le, 2},
    {"part of a UTF-8 mark", "\xef\xbb", TextEncoding::Ansi, 0},
    {"part of a UTF-8 mark, then text",
     "\xef\xbb"
     "1=A;;;;",
     TextEncoding::Ansi, 0},
    {"one byte of a UTF-16 mark", "\xff", TextEncoding::Ansi, 0},
    // Well-formed everywhere but for one sequence: ANSI.
    {"UTF-8 with one stray byte", "\xc3\xbc \xfc", TextEncoding::Ansi, 0},
    {"UTF-8 cut short at the end", "\xc3\xbc \xe2\x82", TextEncoding::Ansi, 0},
    {"overlong form", "\xc0\xaf \xc3\xbc", TextEncoding::Ansi, 0},
    {"encoded surrogate", "\xed\xa0\x80", TextEncoding::Ansi, 0},
    {"past U+10FFFF", "\xf4\x90\x80\x80", TextEncoding::Ansi, 0},
    {"four-byte character", "\xf0\x9f\x8e\x82", TextEncoding::Utf8, 0},
    {"NUL bytes in UTF-8", std::string("a\0\xc3\xbc", 4), TextEncoding::Utf8, 0},
    {"NUL bytes in ANSI", std::string("a\0\xfc", 3), TextEncoding::Ansi, 0},
    // Bytes that windows-1252 text makes and that happen to be well-formed
    // UTF-8 read as UTF-8: the accepted risk.
    {"windows-1252 that is UTF-8", "\xc3\xbc", TextEncoding::Utf8, 0},
};

TEST(EncodingDetection, WholeFiles) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Name(DetectEncoding(c.bytes)), Name(c.encoding));
        // The encoding alone does not settle the length: UTF-8 gives 3 or 0, depending on the
        // bytes.
        EXPECT_EQ(MarkLength(c.encoding, c.bytes), c.mark);
    }
}

TEST(EncodingDetection, PiecesOfAnySizeDecideTheSame) {
    for (const Case& c : kCases) {
        // Pieces of 1 cut every mark and multi-byte character apart, so the detector has to carry
        // an unfinished sequence from one Feed to the next.
        for (size_t piece : {1, 2, 3, 5, 8, 9}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            CEncodingDetector detector;
            for (size_t at = 0; at < c.bytes.size(); at += piece)
                detector.Feed(std::string_view(c.bytes).substr(at, piece));
            // Only here is a sequence cut short at the end known to be ill-formed; while feeding,
            // the next piece could still complete it.
            EXPECT_STREQ(Name(detector.Result()), Name(c.encoding));
        }
    }
}

TEST(EncodingDetection, LongFilesAndWhenTheRestNoLongerMatters) {
    // A multi-byte character only at the very end of much ASCII, and an
    // ill-formed byte after it, each past the eight-byte steps.
    const std::string ascii(100000, 'a');
    // 100000 is a multiple of eight, so the tails move the euro sign through every offset within
    // an eight-byte step.
    for (size_t tail = 0; tail < 9; ++tail) {
        const std::string text = ascii + std::string(tail, 'b');
        SCOPED_TRACE(tail);
        EXPECT_STREQ(Name(DetectEncoding(text)), "ANSI");
        EXPECT_STREQ(Name(DetectEncoding(text + "\xe2\x82\xac")), "UTF-8");
        EXPECT_STREQ(Name(DetectEncoding(text + "\xe2\x82\xac\x80")), "ANSI");
    }

    CEncodingDetector detector;
    // Two bytes of a UTF-8 mark leave it open; the third settles it.
    detector.Feed("\xef\xbb");
    EXPECT_FALSE(detector.Decided());
    detector.Feed("\xbf");
    EXPECT_TRUE(detector.Decided()) << "a mark";

    CEncodingDetector ansi;
    ansi.Feed("ab\xfc");
    EXPECT_TRUE(ansi.Decided()) << "an ill-formed byte after the head";
    // Well-formed bytes that come later must not turn the decision back.
    ansi.Feed("\xc3\xbc");
    EXPECT_STREQ(Name(ansi.Result()), "ANSI");

    CEncodingDetector open;
    open.Feed("abc\xc3\xbc");
    EXPECT_FALSE(open.Decided()) << "UTF-8 so far: the rest may be ill-formed";
}

} // namespace
