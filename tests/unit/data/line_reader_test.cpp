#include "data/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_file.h"

namespace {

struct Delivery {
    uint64_t line;
    std::string text;
    bool operator==(const Delivery& o) const { return line == o.line && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Delivery& d) {
    return os << "{" << d.line << ", " << d.text.size() << " bytes \"" << d.text.substr(0, 20) << "\"}";
}

struct ReadResult {
    std::vector<Delivery> lines;
    std::vector<std::u16string> warnings;
};

// Reads the whole content with the loader's buffer size.
ReadResult ReadAll(const std::string& content) {
    ReadResult result;
    CLineReader reader(MemoryOpener({{u"f", content}}),
                       [&result](const std::u16string& text) { result.warnings.push_back(text); });
    EXPECT_TRUE(reader.Open(u"f"));
    std::vector<char> buffer(CLineReader::kBufferSize);
    for (int guard = 0; guard < 100000; ++guard) {
        uint64_t line = reader.GetNextLine(buffer.data(), CLineReader::kBufferSize);
        if (line == 0) {
            EXPECT_EQ(buffer[0], '\0');
            break;
        }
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
    EXPECT_EQ(reader.GetNextLine(buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, "a");
}

} // namespace
