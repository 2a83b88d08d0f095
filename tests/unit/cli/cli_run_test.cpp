/*
 * Runs the whole front end, RunCli, on files in memory and compares its status, standard output
 * and standard error. RunOnce builds a platform with a fixed day and invented code pages, and
 * RunWith calls it twice, once for each way of splitting lines, so the tests that use RunWith also
 * check that both ways agree. Most expected texts are written out for one small file, kFile. For
 * thousands of random records the expected list comes from PlainList, which uses the program's own
 * reading, row and comparison functions but does its own sorting and joining.
 */
#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/list_compare.h"
#include "data/row_texts.h"

#include "data/text_codecs.h"
#include "unit/data/memory_file.h"

#include "fennora_version.h"

namespace {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// failAt is passed to the in-memory file as the place where reading breaks: 0 fails at the first
// byte, and npos, the default in RunWith, lets the whole file be read.
RunResult RunOnce(const std::vector<std::string>& args, const std::string& content, size_t failAt,
                  bool splitsOnBytes) {
    CliPlatform platform;
    platform.defaultFile = u"Fennora.ini";
    // Only these two paths exist, so any other name acts as a missing file.
    platform.open =
        MemoryOpener({{u"Fennora.ini", content}, {u"other.ini", "1=Other;01.01.2000;1;;\n"}}, failAt);
    platform.defaultDecode = DecodeWindows1252;
    platform.defaultSplitsOnBytes = splitsOnBytes;
    // The platform's code pages: one that keeps ASCII (its bytes 0xC0 and
    // up are Cyrillic letters), and one that does not.
    platform.codePage = [](std::string_view name) -> DecodeIntoFn {
        // C0 becomes 0410 and E1 becomes 0410 + 21 = 0431, the letters that the encoding test
        // expects as D0 90 and D0 B1.
        if (name == "x-cyrillic")
            return [](std::string_view bytes, std::u16string& out) {
                out.clear();
                for (char c : bytes) {
                    // char may be signed. Without the cast, C0 would be negative, pass the test
                    // for being below 0xC0 and never become a letter.
                    const auto b = static_cast<unsigned char>(c);
                    out += static_cast<char16_t>(b < 0xC0 ? b : 0x0410 + (b - 0xC0));
                }
            };
        // Moves each byte up by one, so "=" turns into ">" and ";" into "<". Records could not be
        // split after that, which is why RunCli has to refuse such a page.
        if (name == "x-shifted")
            return [](std::string_view bytes, std::u16string& out) {
                out.clear();
                for (char c : bytes)
                    out += static_cast<char16_t>(static_cast<unsigned char>(c) + 1);
            };
        // No function means that the platform does not know the name; RunCli then reports an
        // unknown encoding.
        return nullptr;
    };
    // A fixed day keeps the days left and the ages in the expected texts true whenever the tests
    // run.
    platform.today = [] { return Date{2024, 6, 10}; };
    RunResult run;
    run.status = RunCli(
        args, platform, [&run](std::string_view b) { run.out += b; },
        [&run](std::string_view b) { run.err += b; });
    return run;
}

// Runs the front end on content, reading the lines both ways: decoded whole,
// and, as on a platform whose ANSI code page splits on bytes, split first.
// Both must write the same.
RunResult RunWith(const std::vector<std::string>& args, const std::string& content,
                  size_t failAt = std::string::npos) {
    const RunResult decoded = RunOnce(args, content, failAt, false);
    const RunResult split = RunOnce(args, content, failAt, true);
    // These are EXPECT and not ASSERT, so a difference between the two ways is reported and the
    // caller still checks the decoded result against its own text.
    EXPECT_EQ(split.status, decoded.status);
    EXPECT_EQ(split.out, decoded.out);
    EXPECT_EQ(split.err, decoded.err);
    return decoded;
}

// Seen from 10 June 2024, the birthdays are 270, 1, 0, none, 3 and 4 days away. That puts Alice
// just inside the default lead time of 3 days and Zed just outside. The lower-case bob and the C9
// byte test the order of names, and Nobody tests a record without a date.
const std::string kFile = "[Birthdays]\r\n"
                          "1=Anna Example;07.03.1985;0;anna@example.com;\r\n"
                          "2=bob;11.06.1990;1;;\r\n"
                          "3=\xc9mile;10.06.1990;1;emile@example.com;\r\n"
                          "4=Nobody;;1;;\r\n"
                          "5=Alice;13.06.2000;0;;\r\n"
                          "6=Zed;14.06.2000;1;;\r\n";

// A successful run on kFile and everything it writes.
struct OutputCase {
    std::vector<std::string> args;
    std::string out;
};

std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& a : args)
        joined += a + " ";
    return joined;
}

// For runs that must succeed silently: anything on standard error fails the case, even when the
// rows are right.
void ExpectOutput(const OutputCase& c) {
    SCOPED_TRACE(Joined(c.args));
    const RunResult run = RunWith(c.args, kFile);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
}

TEST(CliRun, ListsInEveryOrder) {
    // A row is name, birthday, days left and age, with "-" where there is no date. The columns to
    // sort by count from 0 in the same order, and days left is the default. Names ignore case, so
    // bob comes between Anna and Nobody, and the accented name comes after Zed. Age is in full
    // years: on 10 June 2024, bob, born on 11 June 1990, is still 33, while the one born a day
    // earlier is 34.
    const OutputCase cases[] = {
        // "-" counts as 0 and ties with a birthday today: file order.
        {{"list"},
         "\xc3\x89mile\t10 June 1990\t0\t34\n"
         "Nobody\t-\t-\t-\n"
         "bob\t11 June 1990\t1\t33\n"
         "Alice\t13 June 2000\t3\t23\n"
         "Zed\t14 June 2000\t4\t23\n"
         "Anna Example\t7 March 1985\t270\t39\n"},
        {{"--sort", "0", "list"},
         "Alice\t13 June 2000\t3\t23\n"
         "Anna Example\t7 March 1985\t270\t39\n"
         "bob\t11 June 1990\t1\t33\n"
         "Nobody\t-\t-\t-\n"
         "Zed\t14 June 2000\t4\t23\n"
         "\xc3\x89mile\t10 June 1990\t0\t34\n"},
        // Long dates order by day, then year: the month plays no part.
        {{"--sort", "1", "list"},
         "Nobody\t-\t-\t-\n"
         "Anna Example\t7 March 1985\t270\t39\n"
         "\xc3\x89mile\t10 June 1990\t0\t34\n"
         "bob\t11 June 1990\t1\t33\n"
         "Alice\t13 June 2000\t3\t23\n"
         "Zed\t14 June 2000\t4\t23\n"},
        {{"--sort", "1", "--short", "--descending", "list"},
         "Zed\t14.06.2000\t4\t23\n"
         "Alice\t13.06.2000\t3\t23\n"
         "bob\t11.06.1990\t1\t33\n"
         "\xc3\x89mile\t10.06.1990\t0\t34\n"
         "Anna Example\t07.03.1985\t270\t39\n"
         "Nobody\t-\t-\t-\n"},
        // Equal ages keep file order, in both directions.
        {{"--sort", "3", "list"},
         "Nobody\t-\t-\t-\n"
         "Alice\t13 June 2000\t3\t23\n"
         "Zed\t14 June 2000\t4\t23\n"
         "bob\t11 June 1990\t1\t33\n"
         "\xc3\x89mile\t10 June 1990\t0\t34\n"
         "Anna Example\t7 March 1985\t270\t39\n"},
        {{"--sort", "3", "--descending", "list"},
         "Anna Example\t7 March 1985\t270\t39\n"
         "\xc3\x89mile\t10 June 1990\t0\t34\n"
         "bob\t11 June 1990\t1\t33\n"
         "Alice\t13 June 2000\t3\t23\n"
         "Zed\t14 June 2000\t4\t23\n"
         "Nobody\t-\t-\t-\n"},
        // A column the list does not have: every row equal, file order.
        {{"--sort", "9", "--descending", "list"},
         "Anna Example\t7 March 1985\t270\t39\n"
         "bob\t11 June 1990\t1\t33\n"
         "\xc3\x89mile\t10 June 1990\t0\t34\n"
         "Nobody\t-\t-\t-\n"
         "Alice\t13 June 2000\t3\t23\n"
         "Zed\t14 June 2000\t4\t23\n"},
        {{"--today", "2024-03-07", "--sort", "0", "--descending", "list"},
         "\xc3\x89mile\t10 June 1990\t95\t33\n"
         "Zed\t14 June 2000\t99\t23\n"
         "Nobody\t-\t-\t-\n"
         "bob\t11 June 1990\t96\t33\n"
         "Anna Example\t7 March 1985\t0\t39\n"
         "Alice\t13 June 2000\t98\t23\n"},
        {{"--file", "other.ini", "list"}, "Other\t1 January 2000\t205\t24\n"},
    };
    for (const OutputCase& c : cases)
        ExpectOutput(c);
}

// The list as a plain computation writes it: every record read the way the
// program reads it, its row texts, a stable sort under the list's
// comparison, UTF-8.
std::string PlainList(const std::string& content, const Date& today, bool shortDates, int column,
                      bool ascending) {
    std::vector<CItem> items;
    // No forced encoding, with windows-1252 to fall back on: the same choice that RunCli makes
    // when --encoding is absent.
    ReadDataFile(MemoryOpener({{u"f", content}}), u"f", DataFileDecoding{std::nullopt, DecodeWindows1252},
                 nullptr, [&](const CItem& item) { items.push_back(item); });
    std::vector<RowTexts> rows;
    for (const CItem& item : items)
        rows.push_back(MakeRowTexts(item, today, shortDates));
    // Sorts positions and leaves the rows where they are; the starting order 0, 1, 2 and so on is
    // the file order.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The direction is part of the comparison. Sorting upwards and reversing the result would also
    // reverse the ties, which have to stay in file order both ways.
    const intptr_t param = SortParam(SortKindForColumn(column), ascending);
    // Has to be the stable sort: many rows compare equal, and for a column that does not exist all
    // of them do.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return CompareCellTexts(rows[a].Column(column), rows[b].Column(column), param) < 0;
    });
    std::string out;
    for (size_t i : order)
        out += Utf16ToUtf8(rows[i].name + u"\t" + rows[i].birthday + u"\t" + rows[i].daysLeft + u"\t" +
                           rows[i].age + u"\n");
    return out;
}

TEST(CliRun, ListIsByteForByteThePlainComputation) {
    // Records of every kind, many of them tied, in windows-1252 and in UTF-8.
    std::mt19937 random(11);
    // With a digit from 0 to 3 added, these make 40 different names, some of them apart only by
    // case. Spread over 3000 records, they repeat often enough to test the order of ties.
    const char* names[] = {"Anna",   "anna", "ANNA", "Bob",         "\xc9mile",
                           "Zo\xeb", "",     "a b",  "Tom & Jerry", "~"};
    // Besides plain days there are some without a year, without leading zeros, with year 0, in the
    // future, out of range, negative, or not a date at all. None of them may make the program and
    // the plain computation differ.
    const char* dates[] = {"07.03.1985", "07.03.",           "11.06.1990", "",           "7.3.1985",
                           "31.12.2000", "29.02.2000",       "01.01.0000", "99.99.9999", "xx",
                           "10.06.2030", "\xff\xfe.03.1985", "-5.-2.-999"};
    std::string ansi;
    for (int i = 0; i < 3000; ++i) {
        // About a third of the lines end in a bare line feed, so both line ends are mixed within
        // one file.
        ansi += std::to_string(i) + "=" + names[random() % std::size(names)] + std::to_string(random() % 4) +
                ";" + dates[random() % std::size(dates)] + ";" + std::to_string(random() % 2) + ";a@b;" +
                (random() % 3 ? "\r\n" : "\n");
        if (random() % 50 == 0) ansi += "; a comment\r\n[Section]\r\n";
    }
    std::u16string decoded;
    DecodeWindows1252(ansi, decoded);
    // The same records in the other encoding. The first text has bytes such as C9 before an "m",
    // which are not valid UTF-8, so detection tells the two apart.
    const std::string utf8 = Utf16ToUtf8(decoded);
    // The cast gives both pointers one type; without it the list would mix a pointer to a const
    // string with one to a plain string and not compile.
    for (const std::string* content : {static_cast<const std::string*>(&ansi), &utf8}) {
        // Column 7 does not exist and stands for "all rows equal". With two texts, two directions
        // and two date forms this makes 40 combinations, each run twice by RunWith.
        for (int column : {0, 1, 2, 3, 7}) {
            for (bool ascending : {true, false}) {
                for (bool shortDates : {false, true}) {
                    SCOPED_TRACE(std::string(content == &ansi ? "windows-1252" : "UTF-8") + " column " +
                                 std::to_string(column) + (ascending ? " ascending" : " descending") +
                                 (shortDates ? " short" : " long"));
                    std::vector<std::string> args = {"--sort", std::to_string(column)};
                    if (!ascending) args.push_back("--descending");
                    if (shortDates) args.push_back("--short");
                    args.push_back("list");
                    const RunResult run = RunWith(args, *content);
                    ASSERT_EQ(run.status, 0);
                    // Not EXPECT_EQ on the whole: a difference is shown by its first line.
                    const std::string plain =
                        PlainList(*content, {2024, 6, 10}, shortDates, column, ascending);
                    // The form with both ends stops at the end of the shorter text, so a list that
                    // was cut off is also handled.
                    const auto differ =
                        std::mismatch(run.out.begin(), run.out.end(), plain.begin(), plain.end());
                    const size_t at = static_cast<size_t>(differ.first - run.out.begin());
                    // Finds the line end before the difference, so that the message can start at
                    // the beginning of the line. In "A\nBx" with a difference at 3, the search
                    // goes back from 2, finds the line end at 1 and prints from 2. At position 0
                    // there is nothing before, and at - 1 would wrap round to a huge number.
                    const size_t line = run.out.rfind('\n', at == 0 ? 0 : at - 1);
                    EXPECT_TRUE(run.out == plain)
                        << "first difference in: "
                        << run.out.substr(line == std::string::npos ? 0 : line + 1, 80);
                }
            }
        }
    }
}

// A popup is due when the days left are from 0 up to the lead time, so a negative lead time prints
// nothing and is no error. The popups follow the chosen sort order, with an empty line between
// them but none after the last. A record without an e-mail address has no line for it, and Nobody,
// without a date, gets no popup although it sorts as 0 days.
TEST(CliRun, DuePopupsInListOrder) {
    const OutputCase cases[] = {
        {{"due"},
         "\xc3\x89mile has birthday!\nHe's 34.\nDate of birth: 10 June 1990\nemile@example.com\n"
         "\n"
         "bob has birthday!\nHe's 33.\nDate of birth: 11 June 1990\n"
         "\n"
         "Alice has birthday!\nShe's 23.\nDate of birth: 13 June 2000\n"},
        {{"--days", "0", "--short", "due"},
         "\xc3\x89mile has birthday!\nHe's 34.\nDate of birth: 10.06.1990\nemile@example.com\n"},
        {{"--days", "-1", "due"}, ""},
        {{"--days", "40000", "due"}, ""},           // held as -25536
        {{"--days", "65540", "--sort", "0", "due"}, // held as 4
         "Alice has birthday!\nShe's 23.\nDate of birth: 13 June 2000\n"
         "\n"
         "bob has birthday!\nHe's 33.\nDate of birth: 11 June 1990\n"
         "\n"
         "Zed has birthday!\nHe's 23.\nDate of birth: 14 June 2000\n"
         "\n"
         "\xc3\x89mile has birthday!\nHe's 34.\nDate of birth: 10 June 1990\nemile@example.com\n"},
        {{"--today", "2024-03-07", "due"},
         "Anna Example has birthday!\nShe's 39.\nDate of birth: 7 March 1985\nanna@example.com\n"},
    };
    for (const OutputCase& c : cases)
        ExpectOutput(c);
}

// One record in three encodings must give one and the same row, whether the encoding is detected
// or named.
TEST(CliRun, EncodingDetectedOrForced) {
    const std::string utf8 = "1=\xc3\x89mile \xe2\x82\xac;01.01.2000;1;;\n";
    const std::string utf8Row = "\xc3\x89mile \xe2\x82\xac\t1 January 2000\t205\t24\n";
    std::string utf16 = "\xff\xfe";
    // Low byte first, to agree with the mark FF FE: the euro sign 20AC becomes AC 20.
    for (char16_t unit : std::u16string(u"1=\u00c9mile \u20ac;01.01.2000;1;;\r\n")) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string out;
    };
    // Forcing windows-1252 on UTF-8 text turns C3 89 into two characters, which shows that nothing
    // is detected any more. Forcing UTF-8 on a lone C9 gives the replacement character EF BF BD
    // and keeps the "m" after it. A mark at the start is dropped and does not become part of the
    // first line. Names are accepted in either case, and utf8 without its hyphen too.
    const Case cases[] = {
        // Detected: UTF-8 without a mark, UTF-16 with one, and windows-1252.
        {{"list"}, utf8, utf8Row},
        {{"list"}, utf16, utf8Row},
        {{"list"}, "1=\xc9mile \x80;01.01.2000;1;;\n", utf8Row},
        // Forced: the bytes read in that encoding, whatever they look like.
        {{"--encoding", "windows-1252", "list"},
         utf8,
         "\xc3\x83\xe2\x80\xb0mile \xc3\xa2\xe2\x80\x9a\xc2\xac\t1 January 2000\t205\t24\n"},
        {{"--encoding", "UTF-8", "list"}, "\xef\xbb\xbf" + utf8, utf8Row},
        {{"--encoding=utf-16le", "list"}, utf16, utf8Row},
        {{"--encoding", "utf8", "list"},
         "1=\xc9mile;01.01.2000;1;;\n",
         "\xef\xbf\xbdmile\t1 January 2000\t205\t24\n"},
        // The platform's code pages.
        {{"--encoding", "x-cyrillic", "list"},
         "1=\xc0\xe1;01.01.2000;1;;\n",
         "\xd0\x90\xd0\xb1\t1 January 2000\t205\t24\n"},
    };
    for (const Case& c : cases) {
        // The first 12 bytes are enough to tell the files apart and keep the trace short.
        SCOPED_TRACE(Joined(c.args) + "on " + c.file.substr(0, 12));
        const RunResult run = RunWith(c.args, c.file);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

// The name is refused before any row is written: status 2 and an empty standard output. Plain
// utf-16 is among the refused names because it leaves the byte order open; the message offers
// utf-16le and utf-16be.
TEST(CliRun, EncodingsItCannotReadIn) {
    // Unknown to the platform, or a code page whose ASCII is not ASCII.
    for (const char* name : {"klingon", "x-shifted", "utf-16", "utf-32"}) {
        SCOPED_TRACE(name);
        const RunResult run = RunWith({"--encoding", name, "list"}, kFile);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // A match at position 0 means that the message comes first; the usage text follows it and
        // is looked for separately.
        EXPECT_EQ(
            run.err.rfind(std::string("fennora-cli: unknown encoding ") + name +
                              ": give utf-8, utf-16le, utf-16be or an 8-bit code page the system knows\n",
                          0),
            0u)
            << run.err;
        EXPECT_NE(run.err.find("usage: fennora-cli"), std::string::npos);
    }
}

TEST(CliRun, FailuresAndWarnings) {
    // Missing file: the message, no rows, status 1.
    RunResult run = RunWith({"--file", "missing.ini", "list"}, kFile);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Ini-file missing or incorrectly formatted.\n");

    // A read error after the first block: the rows read so far are printed.
    std::string big;
    // Together these are 4580 bytes. The first 94 records end exactly at byte 2048, where the read
    // below breaks, so no record is cut in two.
    for (int i = 0; i < 200; ++i)
        big += std::to_string(i) + "=P" + std::to_string(i) + ";01.01.2000;1;;\n";
    // Column 9 does not exist, so the rows keep file order and P0 has to come first.
    run = RunWith({"--sort", "9", "list"}, big, 2048);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Ini-file missing or incorrectly formatted.\n");
    EXPECT_EQ(run.out.substr(0, 25), "P0\t1 January 2000\t205\t24\n");
    EXPECT_GT(run.out.size(), 0u);
    // All 200 rows would take 5290 bytes, so staying below 4000 proves that the list was cut
    // short.
    EXPECT_LT(run.out.size(), 200u * 20);

    // An overlong line: the warning on standard error, reading goes on.
    run = RunWith({"list"}, "1=" + std::string(3000, 'n') + "\n2=B;01.01.2000;1;;\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "m_pBuffer overflow in line 1 (line length over 2048 chars)\n");
    EXPECT_EQ(run.out, "B\t1 January 2000\t205\t24\n");
}

// The same usage text goes to standard error with status 2 after a mistake, and to standard output
// with status 0 when asked for.
TEST(CliRun, UsageErrorsAndHelp) {
    RunResult run = RunWith({"list", "--sort"}, kFile);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: fennora-cli"), std::string::npos);
    run = RunWith({"--help"}, kFile);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: fennora-cli"), std::string::npos);
    EXPECT_NE(run.out.find("--version"), std::string::npos);
}

TEST(CliRun, VersionIsOneLineAndReadsNoFile) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--version", "list"}}) {
        // A file whose first byte fails to read: --version must not read it.
        const RunResult run = RunWith(args, kFile, 0);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "fennora-cli " FENNORA_VERSION "\n");
        EXPECT_EQ(run.err, "");
    }
}

// Broken records must neither stop the reading nor spoil their neighbours. Days and months out of
// range are kept as written and counted onwards: 99 June is 7 September, 89 days away, and month
// 13 is the next January, 211 days away. The date xx shows as "-", counts as 0 days and so comes
// before Ok, which is later in the file. The record with a zero byte in its name gives no row.
TEST(CliRun, OddRecordsDoNotDisturbTheOthers) {
    // The fifth record needs its length of 22 given: made from the literal alone, the string would
    // end at the zero byte, after "5=Nul".
    const std::string odd = std::string("1=Month13;07.13.1985;1;;\n"
                                        "2=Day99;99.06.1985;0;;\n"
                                        "3=Neg;-5.-2.-999;1;;\n"
                                        "4=\x01\x02\xff;xx;;\n") +
                            std::string("5=Nul\0;01.01.2000;1;;\n", 22) + "6=Ok;10.06.2000;1;ok@x;\n";
    const RunResult run = RunWith({"--short", "list"}, odd);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "\x01\x02\xc3\xbf\t-\t-\t-\n"
                       "Ok\t10.06.2000\t0\t24\n"
                       "Day99\t99.06.1985\t89\t38\n"
                       "Neg\t-05.-02.-999\t199\t3023\n"
                       "Month13\t07.13.1985\t211\t38\n");
}

} // namespace

namespace {

// The line is 2046 bytes long, and its last byte, E2, opens a three-byte character that never
// comes. That must not push the line over the limit of 2048 and cause a warning. Without a "=" the
// line is no record either, so both outputs stay empty.
TEST(CliRun, ALineThatFitsIsNotWarnedAboutForABrokenCharacterAtItsEnd) {
    const RunResult run = RunWith({"--encoding", "utf-8", "list"}, std::string(2045, 'a') + "\xe2");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
}

} // namespace
