/*
 * Drives a line reader over files held in memory and compares what it hands out: line numbers,
 * texts, warnings and positions. ReadAll and ReadUtf16 open a reader, call GetNextLine until it
 * returns zero and collect the results, which table-driven tests compare with expected lists.
 * Tests that need a small buffer, a failing read or a second Open drive the reader themselves. The
 * content sizes cluster around 2047 and 2048, because a 2048-character buffer keeps one place for
 * the terminating NUL and the file is read in blocks of 2048. The same rules are then checked on
 * UTF-16 and UTF-8 text, where a cut must also respect character boundaries.
 */
#include "data/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_codecs.h"
#include "data/utf16_file.h"
#include "memory_file.h"
#include "utf16_bytes.h"

namespace {

// One line as the reader handed it out. The number counts skipped blank lines and the pieces of
// cut lines too, so it need not match the position in the list of deliveries.
struct Delivery {
    uint64_t line;
    std::string text;
    bool operator==(const Delivery& o) const { return line == o.line && text == o.text; }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. It prints the full
// size but 20 bytes of text at most, so that a 2047-byte line stays readable in the log.
std::ostream& operator<<(std::ostream& os, const Delivery& d) {
    return os << "{" << d.line << ", " << d.text.size() << " bytes \"" << d.text.substr(0, 20) << "\"}";
}

struct ReadResult {
    std::vector<Delivery> lines;
    std::vector<std::u16string> warnings;
};

// Reads the whole content with the loader's buffer size, as bytes of the
// ANSI code page or of UTF-8.
template <class Units = AnsiUnits> ReadResult ReadAll(const std::string& content) {
    ReadResult result;
    // The warning callback writes into the result by reference, so the result has to be declared
    // before the reader and outlive it.
    CBasicLineReader<Units> reader(MemoryOpener({{u"f", content}}), [&result](const std::u16string& text) {
        result.warnings.push_back(text);
    });
    // ASSERT_TRUE would not compile here, since it returns without a value and this function
    // returns a result.
    EXPECT_TRUE(reader.Open(u"f"));
    std::vector<char> buffer(CLineReader::kBufferSize);
    // The bound turns a reader that never reports the end into a failed comparison instead of a
    // hanging test.
    for (int guard = 0; guard < 100000; ++guard) {
        uint64_t line = reader.GetNextLine(buffer.data(), CLineReader::kBufferSize);
        if (line == 0) {
            // At the end the reader must also leave an empty string, so that a caller who ignores
            // the zero doesn't see the previous line again.
            EXPECT_EQ(buffer[0], '\0');
            break;
        }
        // The string is built from a pointer and therefore ends at the first NUL. Bytes the reader
        // delivered behind a NUL are not compared.
        result.lines.push_back({line, std::string(buffer.data())});
    }
    reader.Close();
    return result;
}

std::string Bytes(size_t count, char c = 'x') {
    return std::string(count, c);
}

TEST(LineReader, DeliversLinesWithTheirNumbers) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<Delivery> expected;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"only line ends", "\r\n\n\r\r\n", {}},
        {"one line, no final line end", "abc", {{1, "abc"}}},
        {"CR LF with a blank line", "A\r\n\r\nB\r\n", {{1, "A"}, {3, "B"}}},
        {"LF with a blank line: the blank LF pairs with the first", "A\n\nB\n", {{1, "A"}, {2, "B"}}},
        {"CR alone", "A\rB\r", {{1, "A"}, {2, "B"}}},
        {"LF CR", "A\n\rB\n\r", {{1, "A"}, {2, "B"}}},
        {"two blank lines in CR LF", "A\r\n\r\n\r\nB", {{1, "A"}, {4, "B"}}},
        {"leading blank line", "\r\nA\r\n", {{2, "A"}}},
        {"three LFs after a line", "A\n\n\nB", {{1, "A"}, {3, "B"}}},
        {"spaces are text, not blank", " \r\nA", {{1, " "}, {2, "A"}}},
        {"NUL and binary bytes pass through",
         std::string("a\0b\xff\x01\r\nc", 8),
         {{1, std::string("a")}, {2, "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = ReadAll(c.content);
        EXPECT_EQ(r.lines, c.expected);
        EXPECT_TRUE(r.warnings.empty());
    }
}

TEST(LineReader, CutsOverlongLinesAndWarnsForEachCut) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<Delivery> expected;
        std::vector<std::u16string> warnings;
    };
    const Case cases[] = {
        {"2046 bytes fit", Bytes(2046) + "\r\nB", {{1, Bytes(2046)}, {2, "B"}}, {}},
        // The CR is the block's last byte here, so CR and LF are no pair.
        {"2047 bytes are cut before the line end",
         Bytes(2047) + "\r\nB",
         {{1, Bytes(2047)}, {2, "B"}},
         {u"m_pBuffer overflow in line 1 (line length over 2048 chars)"}},
        // Inside one block the line end after the cut counts as a blank line.
        {"the line end after a cut counts as a line",
         "A\n" + Bytes(2047) + "\r\nB",
         {{1, "A"}, {2, Bytes(2047)}, {4, "B"}},
         {u"m_pBuffer overflow in line 2 (line length over 2048 chars)"}},
        {"2047 bytes at the end of the file fit", Bytes(2047), {{1, Bytes(2047)}}, {}},
        {"5000 bytes: three pieces, two warnings",
         Bytes(5000) + "\r\n",
         {{1, Bytes(2047)}, {2, Bytes(2047)}, {3, Bytes(906)}},
         {u"m_pBuffer overflow in line 1 (line length over 2048 chars)",
          u"m_pBuffer overflow in line 2 (line length over 2048 chars)"}},
        {"a later line is named by its number",
         "A\nB\n" + Bytes(2100) + "\n",
         {{1, "A"}, {2, "B"}, {3, Bytes(2047)}, {4, Bytes(53)}},
         {u"m_pBuffer overflow in line 3 (line length over 2048 chars)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = ReadAll(c.content);
        EXPECT_EQ(r.lines, c.expected);
        EXPECT_EQ(r.warnings, c.warnings);
    }
}

TEST(LineReader, LinesAcrossBlockBoundaries) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<Delivery> expected;
    };
    const std::string first = Bytes(2040, 'a');
    const Case cases[] = {
        {"line crossing the boundary is whole",
         first + "\r\n" + Bytes(100, 'b') + "\r\n",
         {{1, first}, {2, Bytes(100, 'b')}}},
        {"long lines on both sides of a boundary",
         "A\n" + Bytes(2000, 'c') + "\n" + Bytes(2000, 'd') + "\nZ",
         {{1, "A"}, {2, Bytes(2000, 'c')}, {3, Bytes(2000, 'd')}, {4, "Z"}}},
        // CR is the block's last byte, LF the next block's first.
        {"CR LF split across blocks is one line end",
         "A\n" + Bytes(2045, 'e') + "\r\nB",
         {{1, "A"}, {2, Bytes(2045, 'e')}, {3, "B"}}},
        {"a block of exactly 2048 bytes, then the rest",
         Bytes(2000, 'f') + "\n" + Bytes(47, 'g') + "\n" + "tail",
         {{1, Bytes(2000, 'f')}, {2, Bytes(47, 'g')}, {3, "tail"}}},
        {"a file of exactly one block",
         Bytes(1023, 'h') + "\n" + Bytes(1023, 'i') + "\n",
         {{1, Bytes(1023, 'h')}, {2, Bytes(1023, 'i')}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.content).lines, c.expected);
    }
}

TEST(LineReader, EveryLineEndStyleReadsTheSame) {
    const std::vector<std::string> texts = {"first", "second", Bytes(3000, 'L'), "last"};
    std::vector<std::vector<Delivery>> results;
    for (const char* end : {"\r\n", "\n", "\r", "\n\r"}) {
        std::string content;
        for (const std::string& t : texts)
            content += t + end;
        results.push_back(ReadAll(content).lines);
        SCOPED_TRACE(end);
        // The first style, CR LF, is the reference for the others; its own comparison is with
        // itself.
        EXPECT_EQ(results.back(), results.front());
    }
}

TEST(LineReader, EndOfFileKeepsReturningZero) {
    CLineReader reader(MemoryOpener({{u"f", "one\n"}}), nullptr);
    ASSERT_TRUE(reader.Open(u"f"));
    char buffer[CLineReader::kBufferSize];
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 1u);
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 0u);
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST(LineReader, SmallCallerBufferCutsAtItsSize) {
    std::vector<std::u16string> warnings;
    CLineReader reader(MemoryOpener({{u"f", "abcdefg\nhi\n"}}),
                       [&](const std::u16string& text) { warnings.push_back(text); });
    ASSERT_TRUE(reader.Open(u"f"));
    char buffer[4];
    EXPECT_EQ(reader.GetNextLine(buffer, 4), 1u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(reader.GetNextLine(buffer, 4), 2u);
    EXPECT_STREQ(buffer, "def");
    EXPECT_EQ(reader.GetNextLine(buffer, 4), 3u);
    EXPECT_STREQ(buffer, "g");
    EXPECT_EQ(reader.GetNextLine(buffer, 4), 4u);
    EXPECT_STREQ(buffer, "hi");
    EXPECT_EQ(warnings,
              (std::vector<std::u16string>{u"m_pBuffer overflow in line 1 (line length over 4 chars)",
                                           u"m_pBuffer overflow in line 2 (line length over 4 chars)"}));
}

// A failed Open is reported by its return value alone. Reading afterwards is allowed and looks
// like an empty file.
TEST(LineReader, OpenFailsQuietlyAndReadsNothing) {
    bool warned = false;
    CLineReader reader(MemoryOpener({}), [&](const std::u16string&) { warned = true; });
    EXPECT_FALSE(reader.Open(u"missing"));
    char buffer[16];
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(warned);
}

TEST(LineReader, ReadErrorRaises) {
    CLineReader reader(MemoryOpener({{u"f", "first\n" + Bytes(5000, 'r')}}, 2048), nullptr);
    ASSERT_TRUE(reader.Open(u"f"));
    char buffer[CLineReader::kBufferSize];
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 1u);
    // The first block holds "first\n" and 2042 bytes of the second line, too few to fill the
    // buffer, so this call has to read on and meets the error. It must throw, because returning
    // zero would pass a damaged file off as a complete one.
    EXPECT_THROW(reader.GetNextLine(buffer, sizeof buffer), CReadError);
}

TEST(LineReader, CloseResetsTheLineCount) {
    CLineReader reader(MemoryOpener({{u"f", "a\nb\n"}}), nullptr);
    char buffer[16];
    ASSERT_TRUE(reader.Open(u"f"));
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 1u);
    reader.Close();
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 0u);
    ASSERT_TRUE(reader.Open(u"f"));
    // Opening again starts over in both respects: the count is back at 1 and the text is the first
    // line, not the unread "b".
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, "a");
}

// ---- The same reader on UTF-8 and UTF-16 --------------------------------

struct Delivery16 {
    uint64_t line;
    std::u16string text;
    bool operator==(const Delivery16& o) const { return line == o.line && text == o.text; }
};

// The text is converted to UTF-8 because a narrow stream can't print UTF-16 strings as text.
std::ostream& operator<<(std::ostream& os, const Delivery16& d) {
    return os << "{" << d.line << ", " << d.text.size() << " units \"" << Utf16ToUtf8(d.text.substr(0, 20))
              << "\"}";
}

struct Read16 {
    std::vector<Delivery16> lines;
    std::vector<std::u16string> warnings;
};

Read16 ReadUtf16(const std::string& bytes, bool bigEndian) {
    Read16 result;
    // The CUtf16File handed to the reader is built on this file, so the file is declared first and
    // destroyed after the reader.
    CMemoryFile file(bytes);
    CBasicLineReader<Utf16Units> reader([&](const std::u16string& text) { result.warnings.push_back(text); });
    EXPECT_TRUE(reader.Open(std::make_unique<CUtf16File>(file, bigEndian)));
    // The size counts units, not bytes: 2047 UTF-16 units and a NUL unit fit, whatever number of
    // bytes they took in the file.
    std::vector<char16_t> buffer(CLineReader::kBufferSize);
    for (int guard = 0; guard < 100000; ++guard) {
        const uint64_t line = reader.GetNextLine(buffer.data(), CLineReader::kBufferSize);
        if (line == 0) break;
        result.lines.push_back({line, std::u16string(buffer.data())});
    }
    return result;
}

std::u16string Units(size_t count, char16_t c = u'x') {
    return std::u16string(count, c);
}

const std::u16string kWarning1 = u"m_pBuffer overflow in line 1 (line length over 2048 chars)";
const std::u16string kWarning2 = u"m_pBuffer overflow in line 2 (line length over 2048 chars)";

TEST(Utf16LineReader, LinesAsFromBytesInBothByteOrders) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<Delivery16> expected;
        std::vector<std::u16string> warnings;
    };
    const std::u16string pair = u"\U0001F382"; // a surrogate pair
    const Case cases[] = {
        {"empty", u"", {}, {}},
        {"CR LF with a blank line", u"A\r\n\r\nB\r\n", {{1, u"A"}, {3, u"B"}}, {}},
        {"LF with a blank line", u"A\n\nB\n", {{1, u"A"}, {2, u"B"}}, {}},
        {"mixed line ends",
         u"A\rB\nC\r\nD\n\rE",
         {{1, u"A"}, {2, u"B"}, {3, u"C"}, {4, u"D"}, {5, u"E"}},
         {}},
        // Units whose low or high byte is CR or LF are text.
        {"bytes 0x0A and 0x0D inside units", u"\u0a0d\u0d0a\u010a;\r\n", {{1, u"\u0a0d\u0d0a\u010a;"}}, {}},
        {"non-ASCII names",
         u"1=J\u00fcrgen;;1;;\r\n2=\u5c71\u7530" + pair + u";;0;;",
         {{1, u"1=J\u00fcrgen;;1;;"}, {2, u"2=\u5c71\u7530" + pair + u";;0;;"}},
         {}},
        {"a NUL unit passes through the reader", std::u16string(u"a\0b\r\n", 5), {{1, u"a"}}, {}},
        {"2047 units fit at the end", Units(2047), {{1, Units(2047)}}, {}},
        {"2047 units and a line end", Units(2047) + u"\r\nB", {{1, Units(2047)}, {2, u"B"}}, {kWarning1}},
        {"5000 units",
         Units(5000) + u"\n",
         {{1, Units(2047)}, {2, Units(2047)}, {3, Units(906)}},
         {kWarning1, kWarning2}},
        // A surrogate pair is never cut in two: the piece ends before it.
        {"a pair where the cut falls",
         Units(2046) + pair + u"yz\n",
         {{1, Units(2046)}, {2, pair + u"yz"}},
         {kWarning1}},
        {"a pair just before the cut",
         Units(2045) + pair + u"yz\n",
         {{1, Units(2045) + pair}, {2, u"yz"}},
         {kWarning1}},
        {"pairs across a block boundary",
         Units(2000) + u"\n" + Units(47) + pair + pair + u"\n",
         {{1, Units(2000)}, {2, Units(47) + pair + pair}},
         {}},
    };
    // Both byte orders share one set of expectations, so the order of the bytes may affect neither
    // the lines nor the warnings.
    for (bool bigEndian : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? ", big-endian" : ", little-endian"));
            const Read16 r = ReadUtf16(Utf16Bytes(c.text, bigEndian), bigEndian);
            EXPECT_EQ(r.lines, c.expected);
            EXPECT_EQ(r.warnings, c.warnings);
        }
    }
}

// The odd byte can't form a unit and is read as U+FFFD, attached to the text before it. A file of
// one byte is therefore a line with text, not an empty file.
TEST(Utf16LineReader, AnOddLastByteIsOneReplacementCharacter) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string bytes = Utf16Bytes(u"1=A;;1;;\r\n2=B", bigEndian) + "C";
        EXPECT_EQ(ReadUtf16(bytes, bigEndian).lines,
                  (std::vector<Delivery16>{{1, u"1=A;;1;;"}, {2, u"2=B\ufffd"}}));
        EXPECT_EQ(ReadUtf16("Z", bigEndian).lines, (std::vector<Delivery16>{{1, u"\ufffd"}}));
    }
}

TEST(Utf8LineReader, AWellFormedCharacterIsNeverCutInTwo) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Delivery> expected;
        size_t warnings;
    };
    const std::string u = "\xc3\xbc", euro = "\xe2\x82\xac", cake = "\xf0\x9f\x8e\x82";
    const Case cases[] = {
        {"fits whole", Bytes(2044) + u + "\n", {{1, Bytes(2044) + u}}, 0},
        {"two bytes where the cut falls", Bytes(2046) + u + "\n", {{1, Bytes(2046)}, {2, u}}, 1},
        {"three bytes", Bytes(2045) + euro + "z\n", {{1, Bytes(2045)}, {2, euro + "z"}}, 1},
        {"four bytes", Bytes(2044) + cake + "\n", {{1, Bytes(2044)}, {2, cake}}, 1},
        {"four bytes that fit", Bytes(2043) + cake + "z\n", {{1, Bytes(2043) + cake}, {2, "z"}}, 1},
        // Bytes that start no well-formed sequence are cut anywhere.
        {"stray continuation bytes", Bytes(2046) + "\x80\x80\n", {{1, Bytes(2046) + "\x80"}, {2, "\x80"}}, 1},
        {"across a block boundary",
         "AB\n" + Bytes(2043) + euro + "\nB",
         {{1, "AB"}, {2, Bytes(2043) + euro}, {3, "B"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult read = ReadAll<Utf8Units>(c.bytes);
        EXPECT_EQ(read.lines, c.expected);
        EXPECT_EQ(read.warnings.size(), c.warnings);
    }
}

// Holding the character back until it fits would deliver nothing and never advance. The reader
// cuts it instead, into two bytes and two bytes, with a warning for each cut; "z" and its LF then
// fit.
TEST(Utf8LineReader, ABufferSmallerThanOneCharacterStillMovesOn) {
    // "\xf0\x9f\x8e\x82" takes four bytes; a buffer of 3 holds two.
    std::vector<std::u16string> warnings;
    CBasicLineReader<Utf8Units> reader(MemoryOpener({{u"f", "\xf0\x9f\x8e\x82z\n"}}),
                                       [&](const std::u16string& text) { warnings.push_back(text); });
    ASSERT_TRUE(reader.Open(u"f"));
    char buffer[3];
    std::vector<Delivery> lines;
    for (int guard = 0; guard < 10; ++guard) {
        const uint64_t line = reader.GetNextLine(buffer, sizeof buffer);
        if (line == 0) break;
        lines.push_back({line, std::string(buffer)});
    }
    const std::vector<Delivery> expected = {{1, "\xf0\x9f"}, {2, "\x8e\x82"}, {3, "z"}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST(Utf16LineReader, ABufferOfOneUnitStillMovesOnThroughAPair) {
    CMemoryFile file(Utf16Bytes(u"\U0001F382\n", false));
    CBasicLineReader<Utf16Units> reader(WarningFn{});
    ASSERT_TRUE(reader.Open(std::make_unique<CUtf16File>(file, false)));
    char16_t buffer[2];
    std::vector<std::u16string> lines;
    for (int guard = 0; guard < 10; ++guard) {
        if (reader.GetNextLine(buffer, 2) == 0) break;
        lines.emplace_back(buffer);
    }
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"\xD83C", u"\xDF82"}));
}

} // namespace

TEST(Utf8LineReader, ABrokenCharacterAtALinesEndIsReadAsTheDecoderReadsIt) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Delivery> expected;
        size_t warnings;
    };
    // An incomplete character is not held back: a lead byte without its continuation bytes is
    // ordinary text and stays on its line. To decide this, the reader may have to look into the
    // next block. In the last case the lead byte is file byte 2048 and its other two bytes follow
    // in the next block; the line has 2044 + 3 = 2047 bytes and ends the file, so it fits without
    // a warning.
    const Case cases[] = {
        {"a lead byte at the end of the file", Bytes(2045) + "\xe2", {{1, Bytes(2045) + "\xe2"}}, 0},
        {"a lead byte before a line end",
         Bytes(2045) + "\xe2\r\nB",
         {{1, Bytes(2045) + "\xe2"}, {2, "B"}},
         0},
        {"two bytes of four at the end", Bytes(2044) + "\xf0\x9f", {{1, Bytes(2044) + "\xf0\x9f"}}, 0},
        // 2047 bytes: the line end after them does not fit.
        {"a lead byte before another character", Bytes(2045) + "\xe2z\n", {{1, Bytes(2045) + "\xe2z"}}, 1},
        // The lead byte is the block's last: the next block tells.
        {"a lead byte at the block's end",
         "x\n" + Bytes(2045) + "\xe2\nB",
         {{1, "x"}, {2, Bytes(2045) + "\xe2"}, {3, "B"}},
         0},
        {"a whole character across the block's end, the file's last",
         "ab\n" + Bytes(2044) + "\xe2\x82\xac",
         {{1, "ab"}, {2, Bytes(2044) + "\xe2\x82\xac"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult read = ReadAll<Utf8Units>(c.bytes);
        EXPECT_EQ(read.lines, c.expected);
        EXPECT_EQ(read.warnings.size(), c.warnings);
    }
}

TEST(LineReader, TellsWhereEachLineLiesAndWhetherItIsAPiece) {
    const std::string bytes = "ab\r\n\r\n" + Bytes(2047) + "cd\nlast";
    CLineReader reader(MemoryOpener({{u"f", bytes}}), nullptr);
    ASSERT_TRUE(reader.Open(u"f"));
    std::vector<char> buffer(CLineReader::kBufferSize);
    // The start is a byte offset from the beginning of the file, and the length leaves out the
    // line end.
    struct Place {
        uint64_t start;
        int length;
        bool piece;
        bool operator==(const Place& o) const {
            return start == o.start && length == o.length && piece == o.piece;
        }
    };
    std::vector<Place> places;
    // The position calls describe the line delivered last, so they are made before the next
    // GetNextLine.
    while (reader.GetNextLine(buffer.data(), CLineReader::kBufferSize))
        places.push_back({reader.LineStart(), reader.LineLength(), reader.LinePiece()});
    // The blank line moves the second start to 4 + 2 = 6. The cut line gives two entries, and both
    // count as pieces, including the closing "cd" at 6 + 2047 = 2053. "cd" and its LF take three
    // bytes, so "last" starts at 2056 and is a whole line again.
    const std::vector<Place> expected = {
        {0, 2, false}, {6, 2047, true}, {6 + 2047, 2, true}, {6 + 2047 + 3, 4, false}};
    // The loop below indexes both lists, so unequal sizes must end the test here.
    ASSERT_EQ(places.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(places[i].start, expected[i].start) << i;
        EXPECT_EQ(places[i].length, expected[i].length) << i;
        EXPECT_EQ(places[i].piece, expected[i].piece) << i;
    }
}
