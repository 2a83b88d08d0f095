/*
 * Checks how a command line becomes a CliOptions, without running a command or opening a file.
 * ParseCliOptions fills the options it is given and returns the problem as text, which is empty
 * when there is none. The tables hold accepted command lines with their expected values and
 * rejected ones with their problem, and they take a fresh CliOptions for each row, so a row shows
 * the default wherever its arguments say nothing. ParseIsoDate, the reader of days such as
 * 2024-06-10, is also tested by itself.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CliOptions, ParsesTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        // expected
        CliCommand command;
        bool shortDates;
        int sortColumn;
        bool ascending;
        int notifyDays;
        // Empty when not given; value_or("") below turns the unset option into the same text.
        std::string file;
        std::string today; // "" when not given
    };
    // The first two rows show the defaults: long dates, column 2, ascending, 3 days. Options may
    // stand before or after the command, and a value may follow as the next argument or after "=".
    // Only the first "=" splits, so --file=a=b.ini names the file a=b.ini. Numbers too large are
    // cut to their width and not refused: 40000 - 65536 = -25536, 258 - 256 = 2, and -1 becomes
    // 255. The eleven-digit number is not simply cut, which would give -6145; -1 is what 16 bits
    // keep of the largest 32-bit int.
    const Case cases[] = {
        {{"list"}, CliCommand::List, false, 2, true, 3, "", ""},
        {{"due"}, CliCommand::Due, false, 2, true, 3, "", ""},
        {{"--short", "--sort", "0", "--descending", "due"}, CliCommand::Due, true, 0, false, 3, "", ""},
        {{"list", "--file", "x y.ini", "--today", "2100-02-29"},
         CliCommand::List,
         false,
         2,
         true,
         3,
         "x y.ini",
         "2100-2-29"},
        {{"--file=a=b.ini", "--sort=3", "--days=-1", "list"},
         CliCommand::List,
         false,
         3,
         true,
         -1,
         "a=b.ini",
         ""},
        // The widths the program holds: 8-bit column, signed 16-bit lead time.
        {{"--days", "40000", "due"}, CliCommand::Due, false, 2, true, -25536, "", ""},
        {{"--days", "65539", "due"}, CliCommand::Due, false, 2, true, 3, "", ""},
        {{"--days", "99999999999", "due"}, CliCommand::Due, false, 2, true, -1, "", ""},
        {{"--days", "+7", "due"}, CliCommand::Due, false, 2, true, 7, "", ""},
        {{"--sort", "258", "list"}, CliCommand::List, false, 2, true, 3, "", ""},
        {{"--sort", "7", "list"}, CliCommand::List, false, 7, true, 3, "", ""},
        {{"--sort", "-1", "list"}, CliCommand::List, false, 255, true, 3, "", ""},
        {{"--sort", "1", "--sort", "3", "list"}, CliCommand::List, false, 3, true, 3, "", ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args)
            joined += a + " ";
        // The rows share the checks below, so the trace is what tells which command line failed.
        SCOPED_TRACE(joined);
        CliOptions options;
        // The fields mean nothing after a failed parse, so this stops the whole test, later rows
        // included.
        ASSERT_EQ(ParseCliOptions(c.args, options), "");
        EXPECT_EQ(options.command, c.command);
        EXPECT_EQ(options.shortDates, c.shortDates);
        EXPECT_EQ(options.sortColumn, c.sortColumn);
        EXPECT_EQ(options.ascending, c.ascending);
        EXPECT_EQ(options.notifyDays, c.notifyDays);
        EXPECT_EQ(options.file.value_or(""), c.file);
        // Joined without leading zeros, which is why 2100-02-29 is expected as 2100-2-29.
        const std::string today = options.today ? std::to_string(options.today->year) + "-" +
                                                      std::to_string(options.today->month) + "-" +
                                                      std::to_string(options.today->day)
                                                : "";
        EXPECT_EQ(today, c.today);
    }
}

// Only that there is a problem is checked here, not its wording; the import and export rows
// further down pin exact texts.
TEST(CliOptions, UsageErrors) {
    // Among them are no command, two commands, options that lack their value or take none, and
    // numbers that are not whole. Days must have the form YYYY-MM-DD with both zeros, so 2024-6-10
    // and 20240610 fail, as do month 00 and day 00. An empty encoding is refused, although an
    // unknown one is accepted at this stage.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--short"},
        {"list", "due"},
        {"show"},
        {"--sort"},
        {"--sort", "x", "list"},
        {"--sort", "", "list"},
        {"--sort", "1.5", "list"},
        {"--days", "three", "due"},
        {"--days", "-", "due"},
        {"--today", "2023-02-29", "list"},
        {"--today", "2024-13-01", "list"},
        {"--today", "2024-00-10", "list"},
        {"--today", "2024-06-00", "list"},
        {"--today", "2024-6-10", "list"},
        {"--today", "20240610", "list"},
        {"--today", "list"},
        {"--encoding", "", "list"},
        {"--encoding"},
        {"--short=yes", "list"},
        {"--version=2"},
        {"--file"},
        {"-x", "list"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const std::string& a : args)
            joined += a + " ";
        CliOptions options;
        EXPECT_NE(ParseCliOptions(args, options), "") << joined;
    }
}

TEST(CliOptions, EncodingsHelpAndVersion) {
    CliOptions options;
    ASSERT_EQ(ParseCliOptions({"list"}, options), "");
    // An unset encoding is different from any name: it asks for detection.
    EXPECT_FALSE(options.encoding) << "detected from the file";
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
    // Any name: the platform knows which code pages it has (see RunCli).
    ASSERT_EQ(ParseCliOptions({"--encoding", "klingon", "list"}, options), "");
    EXPECT_EQ(options.encoding, "klingon");
    // Help, like --version below, is accepted without a command, where --short alone is a usage
    // error.
    CliOptions help;
    ASSERT_EQ(ParseCliOptions({"--help"}, help), "");
    EXPECT_TRUE(help.help);
    // --version needs no command, and wins over one.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--version", "list"}}) {
        CliOptions version;
        ASSERT_EQ(ParseCliOptions(args, version), "") << args.size();
        EXPECT_TRUE(version.version);
        EXPECT_FALSE(version.help);
    }
}

// Pins the calendar rule: a year divisible by 4 is a leap year, with no exception for centuries.
// 2100 / 4 has no remainder, so 29 February is accepted; 2101 leaves 1, so it is not. Months keep
// their own lengths, which rules out 31 April.
TEST(CliOptions, TodayIsADayOfTheProgramsCalendar) {
    Date date;
    EXPECT_TRUE(ParseIsoDate("2024-02-29", date));
    EXPECT_TRUE(ParseIsoDate("2100-02-29", date)); // every fourth year is a leap year here
    EXPECT_FALSE(ParseIsoDate("2101-02-29", date));
    EXPECT_TRUE(ParseIsoDate("2023-12-31", date));
    EXPECT_FALSE(ParseIsoDate("2023-04-31", date));
    EXPECT_TRUE(ParseIsoDate("0000-01-01", date));
    // date is reused by all the calls above and holds the last one, so this shows that year 0
    // comes through as 0.
    EXPECT_EQ(date.year, 0);
}

} // namespace

// Covers the two commands that take a file of their own. That file is commandFile, the argument
// right after the command, and is separate from --file, as the row that gives both shows.
TEST(CliOptions, ImportAndExport) {
    struct Row {
        std::vector<std::string> args;
        // Empty for an accepted row, otherwise the exact text returned.
        const char* problem;
        CliCommand command;
        const char* file;
        bool dryRun;
        // Skip is also the default, as the rows without --unknown-gender show.
        UnknownGender gender;
    } rows[] = {
        {{"import", "people.vcf"}, "", CliCommand::Import, "people.vcf", false, UnknownGender::Skip},
        {{"--file", "x.ini", "import", "p.csv", "--dry-run", "--unknown-gender", "woman"},
         "",
         CliCommand::Import,
         "p.csv",
         true,
         UnknownGender::Woman},
        {{"--unknown-gender=man", "import", "p.vcf"},
         "",
         CliCommand::Import,
         "p.vcf",
         false,
         UnknownGender::Man},
        {{"import", "p.vcf", "--unknown-gender", "skip"},
         "",
         CliCommand::Import,
         "p.vcf",
         false,
         UnknownGender::Skip},
        // The file is the argument after the command, whatever it looks like.
        {{"import", "--dry-run"}, "", CliCommand::Import, "--dry-run", false, UnknownGender::Skip},
        {{"export", "birthdays.ics"}, "", CliCommand::Export, "birthdays.ics", false, UnknownGender::Skip},
        {{"import"}, "import needs a contacts file", CliCommand::List, "", false, UnknownGender::Skip},
        {{"import", ""}, "import needs a contacts file", CliCommand::List, "", false, UnknownGender::Skip},
        {{"export"}, "export needs a calendar file", CliCommand::List, "", false, UnknownGender::Skip},
        {{"import", "a", "export", "b"},
         "only one command",
         CliCommand::List,
         "",
         false,
         UnknownGender::Skip},
        {{"list", "import", "a"}, "only one command", CliCommand::List, "", false, UnknownGender::Skip},
        {{"import", "a", "--unknown-gender", "other"},
         "--unknown-gender needs man, woman or skip",
         CliCommand::List,
         "",
         false,
         UnknownGender::Skip},
        {{"import", "a", "--unknown-gender"},
         "--unknown-gender needs man, woman or skip",
         CliCommand::List,
         "",
         false,
         UnknownGender::Skip},
        {{"--dry-run", "list"},
         "--dry-run and --unknown-gender are for import",
         CliCommand::List,
         "",
         false,
         UnknownGender::Skip},
        {{"export", "b.ics", "--unknown-gender", "man"},
         "--dry-run and --unknown-gender are for import",
         CliCommand::List,
         "",
         false,
         UnknownGender::Skip},
        {{"import", "a", "--dry-run=yes"},
         "--dry-run takes no value",
         CliCommand::List,
         "",
         false,
         UnknownGender::Skip},
    };
    for (const Row& row : rows) {
        std::string joined;
        for (const std::string& a : row.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        CliOptions options;
        EXPECT_EQ(ParseCliOptions(row.args, options), row.problem);
        // A rejected row ends here, so its remaining columns are only filler and say nothing about
        // what the parser leaves in options.
        if (*row.problem) continue;
        EXPECT_EQ(options.command, row.command);
        EXPECT_EQ(options.commandFile, row.file);
        EXPECT_EQ(options.dryRun, row.dryRun);
        EXPECT_EQ(options.unknownGender, row.gender);
    }
}
