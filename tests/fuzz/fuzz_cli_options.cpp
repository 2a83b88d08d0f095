// Fuzz target: fennora-cli's command line. Checks that parsing either
// names a usage error of the known kinds or yields options that are
// consistent (a real day of the calendar, a named encoding, a command,
// help or the version) and that parse back to themselves from their plain spelling; and
// that a whole run on a small data file answers each outcome the way the
// front end promises: exit status 2 with the usage on a usage error, the
// usage alone for help, the version line for the version, status 2 for an
// encoding it cannot read the file in, otherwise one line per person, or one block per
// person due.
//
// Input: the arguments, separated by NUL bytes (at most 16).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "data/calendar.h"
#include "data/data_file.h"
#include "data/row_texts.h"
#include "data/text_codecs.h"
#include "fennora_version.h"
#include "fuzz_support.h"
#include "memory_file.h"

namespace {

constexpr size_t kMaxArgs = 16;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsKnownError(std::string_view error) {
    static const char* const exact[] = {"--file needs a path",
                                        "--today needs a date YYYY-MM-DD",
                                        "--sort needs a column number",
                                        "--days needs a number",
                                        "--encoding needs a name",
                                        "only one command",
                                        "a command is needed: list, due, add, import or export",
                                        "add needs a name and a date",
                                        "add needs --man or --woman",
                                        "only one of --man and --woman",
                                        "--email needs an address",
                                        "--man, --woman and --email go with add",
                                        "import needs a contacts file",
                                        "export needs a calendar file",
                                        "--unknown-gender needs man, woman or skip",
                                        "--dry-run and --unknown-gender are for import"};
    for (const char* known : exact) {
        if (error == known) return true;
    }
    for (std::string_view flag :
         {"--help", "--version", "--short", "--descending", "--dry-run", "--man", "--woman"}) {
        if (error == std::string(flag) + " takes no value") return true;
    }
    return StartsWith(error, "unknown argument ");
}

std::string Padded(int value, int digits) {
    std::string text = std::to_string(value);
    return std::string(digits > static_cast<int>(text.size()) ? digits - text.size() : 0, '0') + text;
}

// The options written out in the plainest way.
std::vector<std::string> Spelled(const CliOptions& options) {
    std::vector<std::string> args;
    if (options.file) args.push_back("--file=" + *options.file);
    if (options.today) {
        const Date& d = *options.today;
        args.push_back("--today=" + Padded(d.year, 4) + "-" + Padded(d.month, 2) + "-" + Padded(d.day, 2));
    }
    if (options.shortDates) args.push_back("--short");
    args.push_back("--sort=" + std::to_string(options.sortColumn));
    if (!options.ascending) args.push_back("--descending");
    args.push_back("--days=" + std::to_string(options.notifyDays));
    if (options.encoding) args.push_back("--encoding=" + *options.encoding);
    if (options.help) args.push_back("--help");
    if (options.version) args.push_back("--version");
    switch (options.command) {
    case CliCommand::List:
        args.push_back("list");
        break;
    case CliCommand::Due:
        args.push_back("due");
        break;
    case CliCommand::Add:
        args.insert(args.end(), {"add", options.name, options.date});
        if (options.male) args.push_back(*options.male ? "--man" : "--woman");
        args.push_back("--email=" + options.email);
        break;
    case CliCommand::Import:
    case CliCommand::Export:
        args.push_back(options.command == CliCommand::Import ? "import" : "export");
        args.push_back(options.commandFile);
        break;
    }
    if (options.dryRun) args.push_back("--dry-run");
    if (options.unknownGender != UnknownGender::Skip)
        args.push_back(options.unknownGender == UnknownGender::Man ? "--unknown-gender=man"
                                                                   : "--unknown-gender=woman");
    return args;
}

bool SameOptions(const CliOptions& a, const CliOptions& b) {
    const bool sameToday = a.today.has_value() == b.today.has_value() &&
                           (!a.today || (a.today->year == b.today->year && a.today->month == b.today->month &&
                                         a.today->day == b.today->day));
    return a.file == b.file && sameToday && a.shortDates == b.shortDates && a.sortColumn == b.sortColumn &&
           a.ascending == b.ascending && a.notifyDays == b.notifyDays && a.encoding == b.encoding &&
           a.command == b.command && a.help == b.help && a.version == b.version &&
           a.commandFile == b.commandFile && a.dryRun == b.dryRun && a.unknownGender == b.unknownGender &&
           a.name == b.name && a.date == b.date && a.male == b.male && a.email == b.email;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args)
        text += (text.empty() ? "[" : ", [") + arg + "]";
    return text;
}

// The value of a decimal option read plainly: an optional sign and digits
// only, saturated at the 32-bit limits.
bool PlainInteger(std::string_view text, int64_t& value) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    value = text.size() > 10 ? INT64_MAX : (text.empty() ? 0 : std::stoll(std::string(text)));
    value = std::min<int64_t>(negative ? -value : value, INT32_MAX);
    value = std::max<int64_t>(value, INT32_MIN);
    return true;
}

// "YYYY-MM-DD" read plainly, in the program's calendar.
bool PlainDate(std::string_view text, Date& date) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const int year = std::stoi(std::string(text.substr(0, 4)));
    const int month = std::stoi(std::string(text.substr(5, 2)));
    const int day = std::stoi(std::string(text.substr(8, 2)));
    if (month < 1 || month > 12 || day < 1 || day > lengths[month - 1] + (month == 2 && year % 4 == 0))
        return false;
    date = Date{year, month, day};
    return true;
}

// One more option after a command line that parses: the value given last
// is the one the options hold, read as documented, or the usage error for
// that option.
void CheckLastValueWins(const std::vector<std::string>& args, const std::string& value) {
    std::vector<std::string> more = args;
    more.emplace_back();
    CliOptions options;
    auto parse = [&](const char* name) {
        more.back() = std::string(name) + "=" + value;
        options = CliOptions();
        return ParseCliOptions(more, options);
    };
    auto shown = [&] { return Joined(more); };
    int64_t number = 0;
    const bool integer = PlainInteger(value, number);
    const std::string sort = parse("--sort");
    FUZZ_CHECK(integer ? sort.empty() && options.sortColumn == (static_cast<uint64_t>(number) & 0xFF)
                       : sort == "--sort needs a column number",
               shown() + ": " + sort + ", column " + std::to_string(options.sortColumn));
    const std::string days = parse("--days");
    FUZZ_CHECK(integer ? days.empty() && options.notifyDays ==
                                             static_cast<int16_t>(static_cast<uint64_t>(number) & 0xFFFF)
                       : days == "--days needs a number",
               shown() + ": " + days + ", lead time " + std::to_string(options.notifyDays));
    Date date;
    const bool isDate = PlainDate(value, date);
    const std::string today = parse("--today");
    FUZZ_CHECK(isDate ? today.empty() && options.today && options.today->year == date.year &&
                            options.today->month == date.month && options.today->day == date.day
                      : today == "--today needs a date YYYY-MM-DD",
               shown() + ": " + today);
    // Any name parses; whether the file can be read in it is the run's matter.
    const std::string encoding = parse("--encoding");
    FUZZ_CHECK(!value.empty() ? encoding.empty() && options.encoding == value
                              : encoding == "--encoding needs a name",
               shown() + ": " + encoding);
}

const char kDataFile[] = "; a small file for every run\r\n"
                         "[Birthdays]\r\n"
                         "1=Anna Example;07.03.1985;0;anna@example.org;\r\n"
                         "2=Bert Sample;25.12.1960;1;;\r\n"
                         "3=Carla Test;11.06.1990;0;;\r\n"
                         "4=Dora Case;10.06.2000;0;dora@example.org;\r\n"
                         "5=Emil Nodate;;1;;\r\n";
const Date kPlatformToday{2024, 6, 10};

// The people due on today with the lead time: their Days Left read plainly.
size_t DueCount(const Date& today, bool shortDates, int16_t notifyDays) {
    size_t count = 0;
    ReadDataFile(
        MemoryOpener({{u"f", kDataFile}}), u"f", DecodeWindows1252, WarningFn(), [&](const CItem& item) {
            const std::u16string days = MakeRowTexts(item, today, shortDates).daysLeft;
            if (days == u"-") return;
            count += std::stoi(Utf16ToUtf8(days)) >= 0 && std::stoi(Utf16ToUtf8(days)) <= notifyDays ? 1 : 0;
        });
    return count;
}

void CheckRun(const std::vector<std::string>& args, const std::string& problem, const CliOptions& options) {
    CliPlatform platform;
    platform.defaultFile = u"Fennora.ini";
    // Every path opens the same small file.
    platform.open = [](const std::u16string&) -> std::unique_ptr<CByteFile> {
        return std::make_unique<CMemoryFile>(kDataFile);
    };
    platform.defaultDecode = DecodeWindows1252;
    platform.defaultEncode = EncodeWindows1252;
    platform.store.read = [](const std::u16string&) {
        FileBytes bytes;
        bytes.state = FileBytes::State::Read;
        bytes.bytes = kDataFile;
        return bytes;
    };
    platform.store.save = [](const std::u16string&, std::string_view, bool) {
        return SaveOutcome{false, u"not saved here"};
    };
    platform.today = [] { return kPlatformToday; };
    std::string out, err;
    const int status = RunCli(
        args, platform, [&out](std::string_view bytes) { out += bytes; },
        [&err](std::string_view bytes) { err += bytes; });
    auto shown = [&] {
        return Joined(args) + ": status " + std::to_string(status) + ", out " + out + ", err " + err;
    };

    if (!problem.empty()) {
        FUZZ_CHECK(status == 2 && out.empty() && err == "fennora-cli: " + problem + "\n" + kCliUsage,
                   shown());
        return;
    }
    // Without a platform's code pages only the program's own encodings read.
    const std::optional<DataFileDecoding> forced =
        options.encoding ? ForcedDecoding(*options.encoding, CodePageFn()) : std::nullopt;
    if (options.encoding && !forced) {
        FUZZ_CHECK(status == 2 && out.empty() &&
                       StartsWith(err, "fennora-cli: unknown encoding " + *options.encoding),
                   shown());
        return;
    }
    if (options.help) {
        FUZZ_CHECK(status == 0 && out == kCliUsage && err.empty(), shown());
        return;
    }
    if (options.version) {
        FUZZ_CHECK(status == 0 && out == "fennora-cli " FENNORA_VERSION "\n" && err.empty(), shown());
        return;
    }
    if (options.command == CliCommand::Add) {
        // The store saves nothing: a person the file can hold fails to be
        // saved (1), any other is refused (2).
        FUZZ_CHECK((status == 1 || status == 2) && out.empty() && StartsWith(err, "fennora-cli: "), shown());
        return;
    }
    if (options.command == CliCommand::Import) {
        // Every path opens the small data file, which is no contacts file.
        FUZZ_CHECK(
            status == 2 && out.empty() &&
                StartsWith(err, "fennora-cli: " + options.commandFile + ": this is not a contacts file"),
            shown());
        return;
    }
    if (options.command == CliCommand::Export) {
        // No platform writes files here.
        FUZZ_CHECK(status == 1 && out.empty() &&
                       err == "fennora-cli: " + options.commandFile + " cannot be written\n",
                   shown());
        return;
    }
    FUZZ_CHECK(status == 0 && err.empty(), shown());
    // The small file is ASCII: read as UTF-16 it is other text altogether.
    const bool utf16 = forced && forced->encoding && *forced->encoding != TextEncoding::Ansi &&
                       *forced->encoding != TextEncoding::Utf8;
    if (utf16) return;
    const size_t lines = static_cast<size_t>(std::count(out.begin(), out.end(), '\n'));
    FUZZ_CHECK(out.empty() || out.back() == '\n', "an unfinished line: " + shown());
    if (options.command == CliCommand::List) {
        FUZZ_CHECK(lines == 5 && std::count(out.begin(), out.end(), '\t') == 15,
                   "one row per person: " + shown());
        return;
    }
    const Date today = options.today ? *options.today : kPlatformToday;
    const size_t due = DueCount(today, options.shortDates, options.notifyDays);
    size_t headlines = 0;
    for (size_t at = 0; (at = out.find(" has birthday!\n", at)) != std::string::npos; ++at)
        ++headlines;
    FUZZ_CHECK(headlines == due, "expected " + std::to_string(due) + " people due: " + shown());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    if (size > 0) {
        for (std::string_view piece :
             SplitBytes(std::string_view(reinterpret_cast<const char*>(data), size), '\0', kMaxArgs))
            args.emplace_back(piece);
    }
    CliOptions options;
    const std::string problem = ParseCliOptions(args, options);
    if (!problem.empty()) {
        FUZZ_CHECK(IsKnownError(problem), Joined(args) + ": " + problem);
    } else {
        const bool command = std::any_of(args.begin(), args.end(), [](const std::string& a) {
            return a == "list" || a == "due" || a == "add" || a == "import" || a == "export";
        });
        FUZZ_CHECK(command || options.help || options.version,
                   Joined(args) + ": neither a command nor help nor the version");
        if (options.today) {
            const Date& d = *options.today;
            FUZZ_CHECK(d.year >= 0 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                           d.day <= DaysInMonth(d.month, d.year),
                       Joined(args) + ": not a day of the calendar");
        }
        FUZZ_CHECK(!options.encoding || !options.encoding->empty(), Joined(args) + ": an empty encoding");
        CliOptions again;
        const std::vector<std::string> spelled = Spelled(options);
        const std::string problemAgain = ParseCliOptions(spelled, again);
        FUZZ_CHECK(problemAgain.empty() && SameOptions(options, again),
                   Joined(args) + " spelled as " + Joined(spelled) + ": " + problemAgain);
        // Every argument given is tried as a value too: the fuzzer's own numbers,
        // dates and names.
        for (size_t i = 0; i < args.size() && i < 4; ++i)
            CheckLastValueWins(args, args[i]);
    }
    CheckRun(args, problem, options);
    return 0;
}
