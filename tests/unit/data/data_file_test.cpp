/*
 * Checks how data files become records, from a single date up to the whole file. ParseDate and
 * ParseRecordLine are fed text directly; LoadDataFile gets real files in a temporary folder;
 * ReadDataFile gets bytes from memory, where a read error can be placed at a chosen offset. Load()
 * and ReadWith() gather what the callbacks hand over, and ToRecord turns each CItem into a
 * comparable Record. The file tests rest on the rules of the line grammar, such as the last
 * character of a line counting as a separator.
 */
#include "data/data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/text_codecs.h"
#include "memory_file.h"
#include "utf16_bytes.h"

namespace {

namespace fs = std::filesystem;

// A plain copy of an item's fields that can be compared and printed whole. Tests fill it by
// position, so the member order counts, and a new field must also go into operator==, operator<<
// and ToRecord to be checked and shown.
struct Record {
    int32_t number;
    std::u16string name;
    int32_t day, month, year;
    bool male;
    std::u16string email;
    bool operator==(const Record& o) const {
        return number == o.number && name == o.name && day == o.day && month == o.month && year == o.year &&
               male == o.male && email == o.email;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Record; without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << "{" << r.number << ", " << Utf16ToUtf8(r.name) << ", " << r.day << "." << r.month << "."
              << r.year << ", male " << r.male << ", " << Utf16ToUtf8(r.email) << "}";
}

// A literal with its NUL bytes.
template <size_t N> std::string Raw(const char (&text)[N]) {
    // N counts the closing NUL of the literal, hence N - 1. Giving the length keeps the NUL bytes
    // inside, where a string built from the pointer alone would end at the first one.
    return std::string(text, N - 1);
}

Record ToRecord(const CItem& item) {
    return {item.m_nNumber, item.m_strName, item.m_nDay,    item.m_nMonth,
            item.m_nYear,   item.m_bMale,   item.m_strEmail};
}

// The day is read from characters 0 and 1, the month from 3 and 4, and the year from the last
// four, or from the whole text if it is shorter. With "7.3.1985" this gives "7." = 7, ".1" = 0 and
// "1985". Within a piece, blanks and a sign may come first, and reading stops at the first
// character that is no digit. No range is checked: 99.99.9999 passes as it stands.
TEST(ParseDate, FixedCharacterPositions) {
    struct Case {
        std::u16string text;
        int32_t day, month, year;
    };
    const Case cases[] = {
        {u"07.03.1985", 7, 3, 1985},
        {u"07/03/1985", 7, 3, 1985},
        {u"07-03-1985", 7, 3, 1985},
        {u"7.3.1985", 7, 0, 1985}, // month from ".1"
        {u"07.03.", 7, 3, 0},      // no year
        {u"07", 7, 0, 7},          // the year is the whole short text
        {u"7", 7, 0, 7},
        {u"07.", 7, 0, 7},  // "07." read as a year: 7
        {u"07.0", 7, 0, 7}, // month from "0", year from "07.0"
        {u"31.12.99999", 31, 12, 9999},
        {u"xx.yy.zzzz", 0, 0, 0},
        {u" 7. 3. 1985", 7, 3, 1985}, // leading blanks are skipped inside each field
        {u"-1.-2.-999", -1, -2, -999},
        {u"99.99.9999", 99, 99, 9999},
        {u"+5.+6.+123", 5, 6, 123},
        {u"07.03.1985 ", 7, 3, 985}, // the last four characters are "985 "
        // Digits of other scripts, as a CJK keyboard types them.
        {u"\uff10\uff17.\uff10\uff13.\uff11\uff19\uff18\uff15", 7, 3, 1985},
        {u"\uff10\uff17\uff0e\uff10\uff13\uff0e", 7, 3, 0}, // full-width stops, no year
        {u"\u0660\u0667/\u0660\u0663/\u0661\u0669\u0668\u0665", 7, 3, 1985},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        int32_t day = -100, month = -100, year = -100;
        ParseDate(c.text, day, month, year);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
        // ASCII text reads the same from its bytes.
        if (std::all_of(c.text.begin(), c.text.end(), [](char16_t unit) { return unit < 0x80; })) {
            day = month = year = -100;
            ParseDate(std::string(c.text.begin(), c.text.end()), day, month, year);
            EXPECT_EQ(day, c.day);
            EXPECT_EQ(month, c.month);
            EXPECT_EQ(year, c.year);
        }
    }
}

// With empty text the three values stay as the caller set them, in both overloads. A caller that
// wants zeros has to set them first, as the row "5=;;;;" below requires of ParseRecordLine.
TEST(ParseDate, EmptyTextLeavesTheValues) {
    int32_t day = 4, month = 5, year = 6;
    ParseDate(u"", day, month, year);
    ParseDate("", day, month, year);
    EXPECT_EQ(day, 4);
    EXPECT_EQ(month, 5);
    EXPECT_EQ(year, 6);
}

// The number stands before the first '=', followed by name, date and gender mark, each closed by
// ';', and the rest of the line is the address less its last character. Three ';' after the '='
// are needed: "4=a;b;c" has two and is ignored, while "2=C;01.02.2003;1;x" has three and gives an
// empty address because the "x" is dropped. A line that starts with '=' ends the data.
TEST(ParseRecordLine, Grammar) {
    struct Case {
        const char16_t* line;
        LineKind kind;
        Record record; // for records only
    };
    // The number is read as leniently as the dates: "x" gives 0, "  -12" gives -12, and
    // 99999999999 stops at INT32_MAX instead of wrapping round.
    const Case cases[] = {
        {u"3=Anna Example;07.03.1985;0;;", LineKind::Record, {3, u"Anna Example", 7, 3, 1985, false, u""}},
        {u"1=Bob;11.06.1990;1;bob@example.com;",
         LineKind::Record,
         {1, u"Bob", 11, 6, 1990, true, u"bob@example.com"}},
        {u"5=;;;;", LineKind::Record, {5, u"", 0, 0, 0, false, u""}},
        {u"x=Name;01.01.2000;1;;", LineKind::Record, {0, u"Name", 1, 1, 2000, true, u""}},
        {u"  -12=N;01.01.2000;1;;", LineKind::Record, {-12, u"N", 1, 1, 2000, true, u""}},
        {u"99999999999=N;;1;;", LineKind::Record, {INT32_MAX, u"N", 0, 0, 0, true, u""}},
        {u"\uff13=\u5c71\u7530;\uff10\uff17.\uff10\uff13.\uff11\uff19\uff18\uff15;0;;",
         LineKind::Record,
         {3, u"\u5c71\u7530", 7, 3, 1985, false, u""}},
        {u"4=Tom & Jerry;07.03.;1;;", LineKind::Record, {4, u"Tom & Jerry", 7, 3, 0, true, u""}},
        // The last character of the address part is taken as its separator.
        {u"2=C;01.02.2003;1;c@example.com", LineKind::Record, {2, u"C", 1, 2, 2003, true, u"c@example.co"}},
        {u"2=C;01.02.2003;1;a;b;c;", LineKind::Record, {2, u"C", 1, 2, 2003, true, u"a;b;c"}},
        {u"2=C;01.02.2003;1;x", LineKind::Record, {2, u"C", 1, 2, 2003, true, u""}},
        {u"2=C=D;01.02.2003;1;;", LineKind::Record, {2, u"C=D", 1, 2, 2003, true, u""}},
        {u"2=Spaced  Name ;01.02.2003;1;;", LineKind::Record, {2, u"Spaced  Name ", 1, 2, 2003, true, u""}},
        // The gender mark is male only as exactly "1".
        {u"2=M;01.02.2003;1 ;;", LineKind::Record, {2, u"M", 1, 2, 2003, false, u""}},
        {u"2=M;01.02.2003; 1;;", LineKind::Record, {2, u"M", 1, 2, 2003, false, u""}},
        {u"2=M;01.02.2003;11;;", LineKind::Record, {2, u"M", 1, 2, 2003, false, u""}},
        {u"2=M;01.02.2003;;;", LineKind::Record, {2, u"M", 1, 2, 2003, false, u""}},
        // A surrogate pair at the end is one character.
        {u"2=E;;1;x\U0001F600", LineKind::Record, {2, u"E", 0, 0, 0, true, u"x"}},
        {u"; 3=Anna;07.03.1985;0;;", LineKind::Ignored, {}},
        {u";", LineKind::Ignored, {}},
        {u"[Birthdays]", LineKind::Ignored, {}},
        {u"", LineKind::Ignored, {}},
        {u"no equals; at; all; here;", LineKind::Ignored, {}},
        {u"4=Only;two;", LineKind::Ignored, {}},
        {u"4=a;b;c", LineKind::Ignored, {}},
        {u" ;4=a;b;c;",
         LineKind::Record,
         {0, u"a", 0, 0, 0, false, u""}}, // key " ;4": the comment mark must come first
        {u"=end", LineKind::EndOfData, {}},
        {u"=Anna;07.03.1985;0;;", LineKind::EndOfData, {}},
        {u"=", LineKind::EndOfData, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.line));
        CItem item;
        item.m_nDay = 55; // stale values from an earlier record must not survive
        item.m_strEmail = u"stale";
        const LineKind kind = ParseRecordLine(c.line, item);
        EXPECT_EQ(kind, c.kind);
        if (kind == LineKind::Record && c.kind == LineKind::Record) {
            EXPECT_EQ(ToRecord(item), c.record);
        }
    }
}

// A folder of files for one test, removed afterwards.
class DataFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh folder of its own, even with other test runs at the same time.
        std::random_device random;
        // create_directory returns false for a folder that is already there, so the loop ends only
        // with a folder this test made itself. Other errors throw, so an unusable temp folder does
        // not make it loop for ever.
        do {
            m_dir = fs::temp_directory_path() /
                    ("fennora-data-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        } while (!fs::create_directory(m_dir));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::u16string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return Path(name);
    }
    std::u16string Path(const std::string& name) const { return Utf8ToUtf16((m_dir / name).u8string()); }

    struct Loaded {
        bool ok;
        std::vector<Record> records;
        std::vector<std::u16string> warnings;
    };
    // Runs LoadDataFile with a decoder wrapped to return its text, and collects the warnings. The
    // items are copied to Records because the array goes away when this returns.
    Loaded Load(const std::u16string& path) {
        Loaded loaded;
        CItemArray items;
        loaded.ok = LoadDataFile(
            path,
            [](std::string_view bytes) {
                std::u16string text;
                DecodeWindows1252(bytes, text);
                return text;
            },
            [&loaded](const std::u16string& text) { loaded.warnings.push_back(text); }, items);
        for (const auto& item : items)
            loaded.records.push_back(ToRecord(*item));
        return loaded;
    }

    fs::path m_dir;
};

// Number 3 stands before number 1 in the expected lists, and a doubled record appears twice:
// loading neither sorts nor merges.
TEST_F(DataFileTest, ReadsRecordsInFileOrder) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<Record> records;
    };
    const Record anna{3, u"Anna Example", 7, 3, 1985, false, u""};
    const Record bob{1, u"Bob", 11, 6, 1990, true, u"bob@example.com"};
    // Whether a line cut at a NUL byte survives depends on the separators before it: "4=Cut;01.0"
    // has one ';' and is ignored, "4=Kept;01.01.2000;1;" has all three and is a record with an
    // empty address. In the binary row the key is no number, which gives 0, and the last line has
    // no '=' at all.
    const Case cases[] = {
        {"empty file", "", {}},
        {"section and comments only", "[Birthdays]\r\n; nothing\r\n;1=Anna;07.03.1985;0;;\r\n", {}},
        {"record without a final line end", "3=Anna Example;07.03.1985;0;;", {anna}},
        {"records with comments, headers and short lines between",
         "[Birthdays]\r\n3=Anna Example;07.03.1985;0;;\r\n;x=y;;;\r\nshort=line;\r\n\r\n"
         "1=Bob;11.06.1990;1;bob@example.com;\r\n",
         {anna, bob}},
        {"the same number twice",
         "3=Anna Example;07.03.1985;0;;\n3=Anna Example;07.03.1985;0;;\n",
         {anna, anna}},
        {"an empty key ends reading",
         "3=Anna Example;07.03.1985;0;;\n=end\n1=Bob;11.06.1990;1;bob@example.com;\n",
         {anna}},
        {"an empty key first", "=\n3=Anna Example;07.03.1985;0;;\n", {}},
        {"windows-1252 name",
         "7=\xc9mile \x80;01.01.1970;1;;\n",
         {{7, u"\u00c9mile \u20ac", 1, 1, 1970, true, u""}}},
        // The line ends at a NUL byte for the loader: the record loses its tail.
        {"NUL byte inside a record",
         Raw("3=Anna Example;07.03.1985;0;;\n4=Cut;01.0\0"
             "1.2000;1;;\n"),
         {anna}},
        {"NUL byte after the separators",
         Raw("4=Kept;01.01.2000;1;\0tail\n"),
         {{4, u"Kept", 1, 1, 2000, true, u""}}},
        {"binary bytes around a record",
         "\x01\x02\xff\xfe=\x7f;;;\n3=Anna Example;07.03.1985;0;;\n\xff\xfe\xfd",
         {{0, u"\x7f", 0, 0, 0, false, u""}, anna}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded loaded = Load(Write("Fennora.ini", c.content));
        EXPECT_TRUE(loaded.ok);
        EXPECT_EQ(loaded.records, c.records);
        EXPECT_TRUE(loaded.warnings.empty());
    }
}

TEST_F(DataFileTest, OverlongRecordLineIsReadAsPieces) {
    // Both long lines are cut after 2047 bytes; each tail is examined as a
    // line of its own: ";01.01.2000;1;;" is a comment, "mmmmm=x;;;" a record.
    const std::string content = "1=" + std::string(2045, 'n') + ";01.01.2000;1;;\r\n" +
                                "2=" + std::string(2050, 'm') + "=x;;;\r\n" + "3=After;02.02.2002;0;;\r\n";
    Loaded loaded = Load(Write("Fennora.ini", content));
    EXPECT_TRUE(loaded.ok);
    // The pieces count as lines: the first long line is 1 and its tail 2, so the second long line
    // is reported as 3. Its first 2047 bytes are "2=" and 2045 of the 2050 letters, leaving five
    // before "=x;;;". Both heads lack a ';' and give no record.
    EXPECT_EQ(loaded.warnings,
              (std::vector<std::u16string>{u"m_pBuffer overflow in line 1 (line length over 2048 chars)",
                                           u"m_pBuffer overflow in line 3 (line length over 2048 chars)"}));
    EXPECT_EQ(loaded.records,
              (std::vector<Record>{{0, u"x", 0, 0, 0, false, u""}, {3, u"After", 2, 2, 2002, false, u""}}));
}

TEST_F(DataFileTest, MissingOrUnreadableFileFails) {
    // A folder under the name of a data file exists but has no bytes to read, so a mere check for
    // existence would not catch it.
    fs::create_directories(m_dir / "folder.ini");
    for (const char* name : {"missing.ini", "folder.ini"}) {
        SCOPED_TRACE(name);
        Loaded loaded = Load(Path(name));
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(loaded.records.empty());
    }
}

TEST_F(DataFileTest, FileIsNotWritten) {
    const std::string content = "3=Anna Example;07.03.1985;0;;\n=end\n";
    const std::u16string path = Write("Fennora.ini", content);
    const auto before = fs::last_write_time(m_dir / "Fennora.ini");
    Load(path);
    std::ifstream in(m_dir / "Fennora.ini", std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, content);
    EXPECT_EQ(fs::last_write_time(m_dir / "Fennora.ini"), before);
}

// ---- Encodings ---------------------------------------------------------------

struct Detected {
    bool ok;
    std::vector<Record> records;
    std::vector<std::u16string> warnings;
};

// Reads the bytes as a file in memory and collects all that ReadDataFile hands over. Without an
// encoding, the reader has to find it from the bytes. failAt goes to MemoryOpener as the place of
// a read error, with npos for none.
Detected ReadWith(const std::string& bytes, std::optional<TextEncoding> encoding = std::nullopt,
                  size_t failAt = std::string::npos) {
    Detected read;
    read.ok = ReadDataFile(
        MemoryOpener({{u"f", bytes}}, failAt), u"f", DataFileDecoding{encoding, DecodeWindows1252},
        [&](const std::u16string& text) { read.warnings.push_back(text); },
        [&](const CItem& item) { read.records.push_back(ToRecord(item)); });
    return read;
}

// One file's text in each encoding: a comment as the first line (a mark
// taken as text would make it a record), names beyond every 8-bit code page,
// and the line ends of all kinds.
const std::u16string kUnicodeText =
    u"; 9=Comment;01.01.2000;1;;\r\n"
    u"[Birthdays]\n"
    u"1=J\u00fcrgen M\u00fcller;07.03.1985;1;j\u00fc@example.org;\r"
    u"2=\u0141ucja W\u0105s;\uff11\uff11.\uff10\uff16.\uff11\uff19\uff19\uff10;0;;\n\r"
    u"3=\u5c71\u7530 \U0001F382;07.03.;0;;";
// Three records come from five lines, as the comment and the section header give none. The second
// date is written in full-width digits, and the third ends after the month and so has year 0.
const std::vector<Record> kUnicodeRecords = {
    {1, u"J\u00fcrgen M\u00fcller", 7, 3, 1985, true, u"j\u00fc@example.org"},
    {2, u"\u0141ucja W\u0105s", 11, 6, 1990, false, u""},
    {3, u"\u5c71\u7530 \U0001F382", 7, 3, 0, false, u""},
};

TEST(ReadDataFile, EncodingDetectedFromTheBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Record> records;
    };
    const std::string utf8 = Utf16ToUtf8(kUnicodeText);
    const Record anna{3, u"Anna Example", 7, 3, 1985, false, u""};
    // Detection judges the file as a whole: a single ill-formed byte makes it windows-1252, and
    // the correct pair C3 BC before it then reads as two characters. The UTF-16 text with NUL
    // units needs its length given, since a constructor without it would stop at the first NUL.
    // Its 30 units reach through the second NUL, and record 5 already has its three separators
    // before that.
    const Case cases[] = {
        {"windows-1252",
         "1=J\xfcrgen M\xfcller;07.03.1985;1;;\r\n",
         {{1, u"J\u00fcrgen M\u00fcller", 7, 3, 1985, true, u""}}},
        {"ASCII", "3=Anna Example;07.03.1985;0;;\r\n", {anna}},
        {"UTF-8 without a mark", utf8, kUnicodeRecords},
        {"UTF-8 with a mark", "\xef\xbb\xbf" + utf8, kUnicodeRecords},
        {"UTF-16LE with a mark", "\xff\xfe" + Utf16Bytes(kUnicodeText, false), kUnicodeRecords},
        {"UTF-16BE with a mark", "\xfe\xff" + Utf16Bytes(kUnicodeText, true), kUnicodeRecords},
        {"a UTF-8 mark and nothing else", "\xef\xbb\xbf", {}},
        {"a UTF-16 mark and nothing else", "\xff\xfe", {}},
        {"the mark is not part of the first line",
         "\xef\xbb\xbf"
         "3=Anna Example;07.03.1985;0;;",
         {anna}},
        {"UTF-16 cut short: an odd last byte",
         "\xff\xfe" + Utf16Bytes(u"3=Anna Example;07.03.1985;0;;\r\n4=B;01.01.2000;1;x@", false) + "y",
         {anna, {4, u"B", 1, 1, 2000, true, u"x@"}}}, // the lone byte is one character: the closing one
        {"UTF-16 cut short after a high surrogate",
         "\xff\xfe" + Utf16Bytes(u"4=B\xd83c;01.01.2000;1;;", false),
         {{4, u"B\ufffd", 1, 1, 2000, true, u""}}},
        {"UTF-8 with one ill-formed byte reads as windows-1252",
         "1=J\xc3\xbcrgen \xfc;07.03.1985;1;;",
         {{1, u"J\u00c3\u00bcrgen \u00fc", 7, 3, 1985, true, u""}}},
        {"NUL bytes inside ANSI text end the line there, as before",
         Raw("3=Anna Example;07.03.1985;0;;\n4=Cut;01.0\0"
             "1.2000;1;;\n5=\xfc;;1;\0;\n"),
         {anna, {5, u"\u00fc", 0, 0, 0, true, u""}}},
        {"NUL units inside UTF-16 text the same",
         "\xff\xfe" + Utf16Bytes(std::u16string(u"4=Cut;01.0\0"
                                                "1.2000;1;;\n5=\u0141;;1;\0;\n",
                                                30),
                                 false),
         {{5, u"\u0141", 0, 0, 0, true, u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Detected read = ReadWith(c.bytes);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.records, c.records);
        EXPECT_TRUE(read.warnings.empty());
    }
}

TEST(ReadDataFile, ForcedEncodings) {
    const std::string utf8 = Utf16ToUtf8(kUnicodeText);
    // Forced, the bytes are read in that encoding whatever they look like; a
    // mark of that encoding is still no text.
    EXPECT_EQ(ReadWith(utf8, TextEncoding::Utf8).records, kUnicodeRecords);
    EXPECT_EQ(ReadWith("\xef\xbb\xbf" + utf8, TextEncoding::Utf8).records, kUnicodeRecords);
    EXPECT_EQ(ReadWith(Utf16Bytes(kUnicodeText, false), TextEncoding::Utf16Le).records, kUnicodeRecords);
    EXPECT_EQ(ReadWith("\xfe\xff" + Utf16Bytes(kUnicodeText, true), TextEncoding::Utf16Be).records,
              kUnicodeRecords);
    // These bytes are well-formed UTF-8 and detection would take them so; forced to ANSI, each
    // byte is one character.
    EXPECT_EQ(ReadWith("1=J\xc3\xbc;;1;;", TextEncoding::Ansi).records,
              (std::vector<Record>{{1, u"J\u00c3\u00bc", 0, 0, 0, true, u""}}));
    // An ill-formed UTF-8 sequence is one replacement character.
    EXPECT_EQ(ReadWith("1=J\xfc;;1;;", TextEncoding::Utf8).records,
              (std::vector<Record>{{1, u"J\ufffd", 0, 0, 0, true, u""}}));
}

TEST(ReadDataFile, OverlongLinesInEveryEncoding) {
    // The line of 3000 characters is cut after 2047 units, never inside a
    // character; the record after it is read.
    const std::u16string text =
        u"1=" + std::u16string(2045, u'n') + u"\u00fc\U0001F382 tail\r\n2=After;02.02.2002;0;;\r\n";
    // "1=" and the 2045 letters fill the 2047 units exactly. The rest, starting with the u-umlaut,
    // has no '=' and is dropped without a second warning.
    const std::vector<std::u16string> warning = {
        u"m_pBuffer overflow in line 1 (line length over 2048 chars)"};
    const std::vector<Record> after = {{2, u"After", 2, 2, 2002, false, u""}};
    for (const std::string& bytes :
         {"\xef\xbb\xbf" + Utf16ToUtf8(text), "\xff\xfe" + Utf16Bytes(text, false)}) {
        const Detected read = ReadWith(bytes);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.warnings, warning);
        EXPECT_EQ(read.records, after);
    }
}

TEST(ReadDataFile, ReadErrorWhileLookingAtTheBytes) {
    // The look at the encoding ends at the error; reading the lines meets it
    // again, and the records before it stand.
    std::string content;
    for (int i = 0; i < 100; ++i)
        content += std::to_string(i) + "=P\xc3\xbc" + std::to_string(i) + ";01.01.2000;1;;\r\n";
    // The content has 2480 bytes: ten lines of 23 and ninety of 25. The error at 2048 comes after
    // 82 whole lines, inside the line numbered 82, so some but not all records are expected.
    const Detected read = ReadWith(content, std::nullopt, 2048);
    EXPECT_FALSE(read.ok);
    ASSERT_FALSE(read.records.empty());
    EXPECT_LT(read.records.size(), 100u);
    EXPECT_EQ(read.records[0].name, u"P\u00fc0") << "read as UTF-8, from what was seen";
    // An error before the first byte must not pass for an empty file, which reads successfully
    // with no records.
    EXPECT_FALSE(ReadWith("1=A;;1;;", std::nullopt, 0).ok);
}

TEST(ReadDataFile, BytesBeyondAsciiLateInTheFileDecideForAllOfIt) {
    // A file is read as ASCII until a byte beyond it comes, and then in the
    // encoding all of its bytes decide: what is handed on, warned about and
    // returned is what reading it in that encoding from the start gives,
    // nothing twice. The reader's blocks are 2048 bytes, so the late bytes
    // come in blocks after the first.
    const auto records = [](int from, int count) {
        // Gives numbered lines in ASCII only, of 30, 32 or 34 bytes for numbers of one, two or
        // three digits: records(0, 100) is 3180 bytes and already runs into the second block,
        // records(0, 300) is 9980.
        std::string text;
        for (int i = from; i < from + count; ++i)
            text += std::to_string(i) + "=Person " + std::to_string(i) + ";01.02.1990;1;p@x;\r\n";
        return text;
    };
    // Gives one warning and no record: the cut leaves a head without a ';' and a tail of 955
    // letters without an '='.
    const std::string overlong = "7=" + std::string(3000, 'o') + ";;0;;\r\n";
    // A UTF-8 character ending exactly where the reader cuts a long line:
    // cut before it in UTF-8, through it in ANSI.
    const std::string cutAtUmlaut = "8=" + std::string(2044, 'c') + "\xc3\xbc tail;;0;;\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        size_t failAt = std::string::npos;
    };
    std::string atBlock = records(0, 100);
    // The x's follow the last line end and form a line without '=', too short for a warning, so
    // the padding adds nothing to the results.
    atBlock.resize(4096 - 3, 'x'); // the late bytes start the third block
    atBlock += "\r\n9=\xc3\xbc;;1;;\r\n";
    std::string splitLineEnd = records(0, 100);
    splitLineEnd.resize(4095, 'x'); // CR ends the second block, LF starts the third
    splitLineEnd += "\r\n9=\xfc;;1;;\r\n";
    // Two rows place a read error. With 12000, the late bytes just past 6580 come first and the
    // error falls in the records after them; with 4096, the error comes before the late bytes near
    // 9980, and all that is handed on is ASCII. In the row with "=", the records after that line
    // must not appear.
    const Case cases[] = {
        {"UTF-8 late", records(0, 300) + "9=J\xc3\xbcrgen;01.01.2000;1;;\r\n" + records(300, 5),
         TextEncoding::Utf8},
        {"windows-1252 late", records(0, 300) + "9=J\xfcrgen;01.01.2000;1;;\r\n" + records(300, 5),
         TextEncoding::Ansi},
        {"UTF-8 early, ill-formed late", "1=\xc3\xbc;;1;;\r\n" + records(0, 300) + "9=\xfc;;1;;\r\n",
         TextEncoding::Ansi},
        {"overlong lines before and around the late bytes",
         overlong + records(0, 100) + overlong + cutAtUmlaut + overlong + records(100, 3),
         TextEncoding::Utf8},
        {"the same read as ANSI",
         overlong + records(0, 100) + overlong + cutAtUmlaut + "9=\xfc;;1;;\r\n" + overlong,
         TextEncoding::Ansi},
        {"late bytes at the start of a block", atBlock, TextEncoding::Utf8},
        {"a line end split around the block of the late bytes", splitLineEnd, TextEncoding::Ansi},
        {"an end of the data before the late bytes",
         records(0, 100) + "=\r\n" + records(100, 100) + "9=\xc3\xbc;;1;;\r\n", TextEncoding::Utf8},
        {"a read error after the late bytes", records(0, 200) + "9=\xc3\xbc;;1;;\r\n" + records(200, 200),
         TextEncoding::Utf8, 12000},
        {"a read error before them", records(0, 300) + "9=\xc3\xbc;;1;;\r\n", TextEncoding::Utf8, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the table itself: forced reading is a valid yardstick only if the named encoding
        // is the one all the bytes call for.
        ASSERT_EQ(DetectEncoding(c.bytes), c.encoding);
        const Detected detected = ReadWith(c.bytes, std::nullopt, c.failAt);
        const Detected forced = ReadWith(c.bytes, c.encoding, c.failAt);
        EXPECT_EQ(detected.ok, forced.ok);
        EXPECT_EQ(detected.ok, c.failAt == std::string::npos);
        EXPECT_EQ(detected.records, forced.records);
        EXPECT_EQ(detected.warnings, forced.warnings);
        // Two empty lists would agree without proving anything.
        EXPECT_FALSE(forced.records.empty());
    }
}

TEST(ReadDataFile, ReadErrorKeepsTheRecordsBeforeIt) {
    std::string content;
    for (int i = 0; i < 100; ++i)
        content += std::to_string(i) + "=Person " + std::to_string(i) + ";01.01.2000;1;;\r\n";
    std::vector<int32_t> numbers;
    // The decoder is given alone here, and no warning handler, as no line is overlong. Of the 2880
    // bytes the first 2048 hold 71 whole lines; the line numbered 71 is cut after "71=Person" and
    // must not become a record.
    const bool ok = ReadDataFile(MemoryOpener({{u"f", content}}, 2048), u"f", DecodeWindows1252, nullptr,
                                 [&](const CItem& item) { numbers.push_back(item.m_nNumber); });
    EXPECT_FALSE(ok);
    ASSERT_FALSE(numbers.empty());
    // Only complete lines of the first block became records.
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], static_cast<int32_t>(i));
    EXPECT_LT(numbers.size(), 100u);
}

TEST(ReadDataFile, ExhaustedMemoryEndsReadingAsAFailure) {
    int seen = 0;
    const bool ok = ReadDataFile(MemoryOpener({{u"f", "1=A;;1;;\n2=B;;1;;\n3=C;;1;;\n"}}), u"f",
                                 DecodeWindows1252, nullptr, [&](const CItem&) {
                                     // Thrown from the caller's own handler, the exception must
                                     // end as a false result and not leave ReadDataFile. The third
                                     // record is no longer handed over, so seen stays at 2.
                                     if (++seen == 2) throw std::bad_alloc();
                                 });
    EXPECT_FALSE(ok);
    EXPECT_EQ(seen, 2);
}

} // namespace

TEST(ReadDataFile, ALineThatFitsIsNotCutForABrokenCharacterAtItsEnd) {
    // The fields before the address take 17 characters, so with 2028 letters and the one byte E2
    // the line has 2046 bytes and fits in 2047. The broken character becomes the last character of
    // the line and is dropped as the separator, which leaves all the letters in the address.
    const std::string a2028(2028, 'a');
    // With 17 units before it and the lone surrogate after it, this fills the limit of 2047 units
    // exactly.
    const std::u16string address(2029, u'a');
    struct Case {
        const char* name;
        std::string bytes;
        // Named where there is no mark: detection would take the ill-formed UTF-8 for
        // windows-1252.
        std::optional<TextEncoding> encoding;
        std::vector<Record> records;
    };
    const Case cases[] = {
        {"UTF-8 with a mark, the line alone",
         "\xef\xbb\xbf" + std::string(2045, 'a') + "\xe2",
         std::nullopt,
         {}},
        {"UTF-8, the address keeps its last letter",
         "1=A;07.03.1985;1;" + a2028 + "\xe2",
         TextEncoding::Utf8,
         {{1, u"A", 7, 3, 1985, true, std::u16string(2028, u'a')}}},
        {"UTF-8, a line end after it",
         "1=A;07.03.1985;1;" + a2028 + "\xe2\r\n2=B;;1;;",
         TextEncoding::Utf8,
         {{1, u"A", 7, 3, 1985, true, std::u16string(2028, u'a')}, {2, u"B", 0, 0, 0, true, u""}}},
        {"UTF-8, two bytes of three",
         "1=A;07.03.1985;1;" + a2028.substr(1) + "\xe2\x82",
         TextEncoding::Utf8,
         {{1, u"A", 7, 3, 1985, true, std::u16string(2027, u'a')}}},
        {"UTF-16 LE, a lone high surrogate",
         "\xff\xfe" + Utf16Bytes(u"1=A;07.03.1985;1;" + address + u"\xd800", false),
         std::nullopt,
         {{1, u"A", 7, 3, 1985, true, address}}},
        {"UTF-16 BE, a lone high surrogate before a line end",
         "\xfe\xff" + Utf16Bytes(u"1=A;07.03.1985;1;" + address.substr(1) + u"\xd800\n", true),
         std::nullopt,
         {{1, u"A", 7, 3, 1985, true, address.substr(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Detected read = ReadWith(c.bytes, c.encoding);
        EXPECT_TRUE(read.ok);
        // A warning would mean that the line was cut; comparing with an empty list shows its text
        // when the check fails.
        EXPECT_EQ(read.warnings, std::vector<std::u16string>{});
        EXPECT_EQ(read.records, c.records);
    }
}
