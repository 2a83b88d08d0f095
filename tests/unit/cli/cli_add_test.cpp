/*
 * Runs the command line's add command from arguments to written bytes without touching the disk.
 * RunAdd builds a CliPlatform whose read and save work on the map in Files, calls RunCli and
 * collects the exit status and both output streams in an AddRun. Because Files belongs to the
 * test, it can prepare a data file before a run and compare its exact bytes afterwards. One test
 * covers successful additions, the other refusals and a failed save.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "data/text_codecs.h"

namespace {

// The data files of a run, in memory; a save fails when failSave is set.
struct Files {
    // Keyed by the path exactly as the program passes it, so "Fennora.ini" here must equal
    // defaultFile below.
    std::map<std::u16string, std::string> bytes;
    bool failSave = false;
};

struct AddRun {
    int status;
    std::string out, err;
};

AddRun RunAdd(const std::vector<std::string>& args, Files& files) {
    CliPlatform platform;
    platform.defaultFile = u"Fennora.ini";
    platform.defaultDecode = DecodeWindows1252;
    platform.defaultEncode = EncodeWindows1252;
    // A fixed day keeps the results independent of the clock.
    platform.today = [] { return Date{2024, 6, 10}; };
    platform.store.read = [&files](const std::u16string& path) {
        // A path not in the map returns this as constructed, which is how a data file that does
        // not exist yet is played.
        FileBytes read;
        const auto found = files.bytes.find(path);
        if (found != files.bytes.end()) {
            read.state = FileBytes::State::Read;
            read.bytes = found->second;
        }
        return read;
    };
    platform.store.save = [&files](const std::u16string& path, std::string_view bytes, bool) {
        // Leaves before the map is touched, so a failed save keeps the old bytes.
        if (files.failSave) return SaveOutcome{false, u"The data file could not be saved: the disk is full."};
        files.bytes[path] = std::string(bytes);
        return SaveOutcome{true, {}};
    };
    AddRun run;
    // Output is appended, since it may arrive in several pieces.
    run.status = RunCli(
        args, platform, [&run](std::string_view b) { run.out += b; },
        [&run](std::string_view b) { run.err += b; });
    return run;
}

TEST(CliAdd, AddsOnePersonAndPrintsNothing) {
    Files files;
    // The new record takes the next number, 2, and goes right after the last numbered line, ahead
    // of "=end", with the comment and the LF line ends kept.
    files.bytes[u"Fennora.ini"] = "; mine\n1=Anna;07.03.1985;0;;\n=end\n";
    // Arguments are UTF-8 and the file is Windows-1252, so the two bytes C3 BC come out as the
    // single byte FC. The date without a year is stored as "29.02.".
    AddRun run =
        RunAdd({"add", "J\xC3\xBCrgen M\xC3\xBCller", "29.02.", "--man", "--email", "j@example.org"}, files);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(files.bytes[u"Fennora.ini"],
              "; mine\n1=Anna;07.03.1985;0;;\n2=J\xFCrgen M\xFCller;29.02.;1;j@example.org;\n=end\n");

    // No such file yet: it is created with the standard comment line, CRLF line ends and number 1.
    // The options also stand before the operands here.
    run = RunAdd({"--file", "new.ini", "add", "--woman", "Zo\xC3\xAB", "01.01.2030"}, files);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(files.bytes[u"new.ini"], Utf16ToUtf8(kNewDataFileComment) + "\r\n1=Zo\xEB;01.01.2030;0;;\r\n");

    // An encoding given is the one written.
    files.bytes[u"u.ini"] = "1=A;01.01.2000;1;;\n";
    // With UTF-8 asked for, the name keeps its two bytes C3 AB instead of becoming EB.
    run =
        RunAdd({"--file=u.ini", "--encoding", "utf-8", "add", "Zo\xC3\xAB", "01.01.2000", "--woman"}, files);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(files.bytes[u"u.ini"], "1=A;01.01.2000;1;;\n2=Zo\xC3\xAB;01.01.2000;0;;\n");
}

TEST(CliAdd, ExitStatusesAndMessages) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool failSave;
        int status;
        const char* message;
    };
    // Status 2 stands for arguments that are refused, 1 for a save that failed. The message is
    // only a piece to be found in the error text. The "not in the code page" row uses a letter
    // Windows-1252 lacks, so the error has to mention UTF-8.
    const Case cases[] = {
        {"no gender", {"add", "A", "01.01.2000"}, false, 2, "--man or --woman"},
        {"both genders", {"add", "A", "01.01.2000", "--man", "--woman"}, false, 2, "only one of"},
        {"no date", {"add", "A", "--man"}, false, 2, "a name and a date"},
        {"too many operands", {"add", "A", "01.01.2000", "x", "--man"}, false, 2, "a name and a date"},
        {"gender without add", {"list", "--man"}, false, 2, "go with add"},
        {"one-digit day", {"add", "A", "1.01.2000", "--man"}, false, 2, "DD.MM.YYYY"},
        {"dashes", {"add", "A", "01-01-2000", "--man"}, false, 2, "DD.MM.YYYY"},
        {"two-digit year", {"add", "A", "01.01.20", "--man"}, false, 2, "DD.MM.YYYY"},
        {"no such day", {"add", "A", "31.04.2000", "--man"}, false, 2, "does not exist"},
        {"separator in the name", {"add", "A;B", "01.01.2000", "--man"}, false, 2, "\";\""},
        {"empty name", {"add", "", "01.01.2000", "--man"}, false, 2, "name is empty"},
        {"line break in the address",
         {"add", "A", "01.01.2000", "--man", "--email", "a\nb"},
         false,
         2,
         "line break"},
        {"not in the code page", {"add", "\xC5\x81ukasz", "01.01.2000", "--man"}, false, 2, "UTF-8"},
        {"unknown code page for add",
         {"--encoding", "x-none", "add", "A", "01.01.2000", "--man"},
         false,
         2,
         "unknown encoding"},
        {"save fails", {"add", "A", "01.01.2000", "--man"}, true, 1, "disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so no case sees what another one wrote.
        Files files;
        files.bytes[u"Fennora.ini"] = "1=Anna;07.03.1985;0;;\r\n";
        files.failSave = c.failSave;
        const AddRun run = RunAdd(c.args, files);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Whatever the reason for failing, the data file must keep its bytes.
        EXPECT_EQ(files.bytes[u"Fennora.ini"], "1=Anna;07.03.1985;0;;\r\n");
    }
}

} // namespace
