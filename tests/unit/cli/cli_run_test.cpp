#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/text_codecs.h"
#include "unit/data/memory_file.h"

#include "fennora_version.h"

namespace {

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

RunResult RunWith(const std::vector<std::string>& args, const std::string& content,
                  size_t failAt = std::string::npos) {
    CliPlatform platform;
    platform.defaultFile = u"Fennora.ini";
    platform.open =
        MemoryOpener({{u"Fennora.ini", content}, {u"other.ini", "1=Other;01.01.2000;1;;\n"}}, failAt);
    platform.defaultDecode = DecodeWindows1252;
    platform.today = [] { return Date{2024, 6, 10}; };
    RunResult run;
    run.status = RunCli(
        args, platform, [&run](std::string_view b) { run.out += b; },
        [&run](std::string_view b) { run.err += b; });
    return run;
}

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

void ExpectOutput(const OutputCase& c) {
    std::string joined;
    for (const std::string& a : c.args)
        joined += a + " ";
    SCOPED_TRACE(joined);
    const RunResult run = RunWith(c.args, kFile);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
}

TEST(CliRun, ListsInEveryOrder) {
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

TEST(CliRun, EncodingOption) {
    const std::string utf8 = "1=\xc3\x89mile \xe2\x82\xac;01.01.2000;1;;\n";
    EXPECT_EQ(RunWith({"--encoding", "utf-8", "list"}, utf8).out,
              "\xc3\x89mile \xe2\x82\xac\t1 January 2000\t205\t24\n");
    // The same bytes read as windows-1252 are other characters.
    EXPECT_EQ(RunWith({"list"}, utf8).out,
              "\xc3\x83\xe2\x80\xb0mile \xc3\xa2\xe2\x80\x9a\xc2\xac\t1 January 2000\t205\t24\n");
}

TEST(CliRun, FailuresAndWarnings) {
    // Missing file: the message, no rows, status 1.
    RunResult run = RunWith({"--file", "missing.ini", "list"}, kFile);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Ini-file missing or incorrectly formatted.\n");

    // A read error after the first block: the rows read so far are printed.
    std::string big;
    for (int i = 0; i < 200; ++i)
        big += std::to_string(i) + "=P" + std::to_string(i) + ";01.01.2000;1;;\n";
    run = RunWith({"--sort", "9", "list"}, big, 2048);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Ini-file missing or incorrectly formatted.\n");
    EXPECT_EQ(run.out.substr(0, 25), "P0\t1 January 2000\t205\t24\n");
    EXPECT_GT(run.out.size(), 0u);
    EXPECT_LT(run.out.size(), 200u * 20);

    // An overlong line: the warning on standard error, reading goes on.
    run = RunWith({"list"}, "1=" + std::string(3000, 'n') + "\n2=B;01.01.2000;1;;\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "m_pBuffer overflow in line 1 (line length over 2048 chars)\n");
    EXPECT_EQ(run.out, "B\t1 January 2000\t205\t24\n");
}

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

TEST(CliRun, OddRecordsDoNotDisturbTheOthers) {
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
