// fennora-cli import and export on files in memory.
#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/text_codecs.h"
#include "unit/data/memory_file.h"

namespace {

// Five cards, each with its own outcome: Anna is complete, Bert has neither a year nor a gender,
// Nobody has no birthday, Text has one that is not a date, and the last person is already in the
// data file that the first test sets up. The totals expected below follow from this mix, so
// changing a card changes them.
const char kCards[] =
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna Example\r\nEMAIL:anna@example.org\r\nBDAY:1985-03-07\r\n"
    "GENDER:F\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bert\r\nBDAY:--1225\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Nobody\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Text\r\nBDAY;VALUE=text:spring\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zo\xC3\xAB\r\nBDAY:1990-01-02\r\nGENDER:F\r\nEND:VCARD\r\n";

// The disk of one test, from path to bytes. Runs given the same object see what earlier runs
// wrote. saves goes up in store.save only, so a calendar written through writeFile does not count.
struct Files {
    std::map<std::u16string, std::string> files;
    size_t saves = 0;
};

struct Result {
    int status;
    std::string out, err;
};

// The platform's lambdas hold files by reference, so what a run writes stays in the caller's
// object. With canWrite false the store is left unset and writeFile refuses, which closes both
// ways of writing.
Result RunWith(const std::vector<std::string>& args, Files& files, bool canWrite = true) {
    CliPlatform platform;
    platform.defaultFile = u"Fennora.ini";
    platform.open = [&files](const std::u16string& path) -> std::unique_ptr<CByteFile> {
        auto found = files.files.find(path);
        if (found == files.files.end()) return nullptr;
        return std::make_unique<CMemoryFile>(found->second);
    };
    platform.defaultDecode = DecodeWindows1252;
    platform.defaultEncode = EncodeWindows1252;
    platform.today = [] { return Date{2024, 6, 10}; };
    // 1718000000 seconds is 06:13:20 UTC on 10 June 2024, the same day as today above. The export
    // test finds it again as DTSTAMP:20240610T061320Z.
    platform.now = [] { return int64_t{1718000000}; };
    platform.writeFile = [&files, canWrite](const std::u16string& path, std::string_view bytes) {
        if (canWrite) files.files[path] = std::string(bytes);
        return canWrite;
    };
    if (canWrite) {
        platform.store.read = [&files](const std::u16string& path) {
            FileBytes bytes;
            auto found = files.files.find(path);
            if (found != files.files.end()) {
                bytes.state = FileBytes::State::Read;
                bytes.bytes = found->second;
            }
            return bytes;
        };
        platform.store.save = [&files](const std::u16string& path, std::string_view bytes, bool) {
            files.files[path] = std::string(bytes);
            ++files.saves;
            return SaveOutcome{true, {}};
        };
    }
    Result r;
    r.status = RunCli(
        args, platform, [&r](std::string_view b) { r.out += b; }, [&r](std::string_view b) { r.err += b; });
    return r;
}

// The three runs share one Files and depend on their order: the last one must find the people that
// the second one saved.
TEST(CliImport, AddsOnceInOneSave) {
    Files files;
    files.files[u"c.vcf"] = kCards;
    files.files[u"Fennora.ini"] = "; mine\r\n1=Zo\xEB;02.01.1990;0;;\r\n";

    // Only Anna would be added. The last card counts as listed although it has the name in UTF-8
    // and the data file has it with the single byte EB. Nobody and Text make up the 2 without a
    // birthday.
    Result r = RunWith({"import", "c.vcf", "--dry-run"}, files);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Anna Example\t7 March 1985\twoman\tanna@example.org\n"
                     "1 added, 1 already listed, 2 without a birthday, 1 without a gender, 0 not readable\n");
    EXPECT_EQ(r.err, "fennora-cli: c.vcf: card 4 (Text): the birthday \"spring\" is not a date\n");
    EXPECT_EQ(files.saves, 0u);

    // With a gender to fall back on, Bert moves from "without a gender" to "added", and his record
    // gets a 1 for man. The new records go on from number 1 with 2 and 3, and the user's comment
    // line stays.
    r = RunWith({"import", "c.vcf", "--unknown-gender", "man"}, files);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 added, 1 already listed, 2 without a birthday, 0 without a gender, 0 not readable\n");
    EXPECT_EQ(files.saves, 1u);
    EXPECT_EQ(files.files[u"Fennora.ini"],
              "; mine\r\n1=Zo\xEB;02.01.1990;0;;\r\n"
              "2=Anna Example;07.03.1985;0;anna@example.org;\r\n3=Bert;25.12.;1;;\r\n");

    r = RunWith({"import", "c.vcf", "--unknown-gender", "man"}, files);
    EXPECT_EQ(r.out, "0 added, 3 already listed, 2 without a birthday, 0 without a gender, 0 not readable\n");
    // With nobody to add there is no save at all, so the count stays at the second run's 1.
    EXPECT_EQ(files.saves, 1u);
}

TEST(CliImport, FailuresAddNobody) {
    Files files;
    files.files[u"c.vcf"] = kCards;
    files.files[u"list.txt"] = "Name;Phone\r\nAnna;123\r\n";

    Result r = RunWith({"import", "missing.vcf"}, files);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "fennora-cli: missing.vcf cannot be read\n");

    // A file of the wrong kind gives status 2, where one that cannot be opened gives 1.
    r = RunWith({"import", "list.txt"}, files);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("fennora-cli: list.txt: this is not a contacts file"), std::string::npos) << r.err;

    // The cards are read and reported before the unset store ends the import, so both messages
    // appear, in this order.
    r = RunWith({"import", "c.vcf"}, files, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "fennora-cli: c.vcf: card 4 (Text): the birthday \"spring\" is not a date\n"
                     "fennora-cli: nobody was added: this program cannot write the data file\n");

    // An ANSI file cannot hold every name: it stays as it is.
    files.files[u"Fennora.ini"] = "1=A;01.01.2000;1;;\r\n";
    // The name is four Greek letters, none of which windows-1252 has.
    files.files[u"greek.vcf"] =
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\xCE\x91\xCE\xBD\xCE\xBD\xCE\xB1\r\nBDAY:1985-03-07\r\n"
        "GENDER:F\r\nEND:VCARD\r\n";
    r = RunWith({"import", "greek.vcf"}, files);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the data file is in the ANSI code page"), std::string::npos) << r.err;
    EXPECT_EQ(files.files[u"Fennora.ini"], "1=A;01.01.2000;1;;\r\n");
    // Counts over all the runs of this test, not only the last.
    EXPECT_EQ(files.saves, 0u);
}

TEST(CliExport, WritesTheCalendar) {
    Files files;
    files.files[u"Fennora.ini"] = "1=Anna;07.03.1985;0;;\r\n2=Nodate;;1;;\r\n";
    Result r = RunWith({"--days", "2", "export", "b.ics"}, files);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // A person left out is a note on standard error and no failure: the status is 0 and Anna is
    // exported.
    EXPECT_EQ(r.err, "fennora-cli: 1 person has no date that a calendar has and is left out\n");
    // operator[] makes an empty string when nothing was exported, so the searches below fail
    // instead of reading a missing entry.
    const std::string& ics = files.files[u"b.ics"];
    EXPECT_NE(ics.find("SUMMARY:Anna (1985)\r\n"), std::string::npos);
    EXPECT_NE(ics.find("TRIGGER:-P2D\r\n"), std::string::npos);
    EXPECT_NE(ics.find("DTSTAMP:20240610T061320Z\r\n"), std::string::npos);

    r = RunWith({"export", "b.ics"}, files, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "fennora-cli: b.ics cannot be written\n");
    // No data file: nothing to export.
    files.files.erase(u"Fennora.ini");
    r = RunWith({"export", "b.ics"}, files);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Ini-file missing or incorrectly formatted.\n");
}

} // namespace
