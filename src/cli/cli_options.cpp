/*
 * Turns the command line into a CliOptions, or into a text saying what is wrong with it.
 * ParseCliOptions walks the arguments once, taking options before or after the command, and leaves
 * the checks that need the whole line until the loop is over. It stops at the first mistake with
 * options partly filled, so they count only after an empty result. The small parsers accept one
 * exact form each and set their results only when they return true.
 */
#include "cli/cli_options.h"

#include "data/decimal.h"

const char kCliUsage[] =
    "usage: fennora-cli [--file PATH] [--today YYYY-MM-DD] [--short] [--sort N] [--descending]\n"
    "                   [--days N] [--encoding NAME] (list | due)\n"
    "       fennora-cli [--file PATH] [--encoding NAME] add NAME (DD.MM.YYYY | DD.MM.) (--man | --woman)\n"
    "                   [--email ADDRESS]\n"
    "       fennora-cli [--file PATH] [--encoding NAME] import FILE [--dry-run] [--unknown-gender "
    "man|woman|skip]\n"
    "       fennora-cli [--file PATH] [--encoding NAME] [--days N] export FILE.ics\n"
    "       fennora-cli (--help | --version)\n";

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional sign and at least one digit, read like the program's own
// decimal boxes (saturated at the 32-bit limits).
bool ParseInteger(std::string_view text, int32_t& value) {
    // i is where the digits begin, 1 after a sign, so an empty text and a lone "-" both end at the
    // next test. "-5" passes and goes to ParseDecimal with its sign; "5x" and " 5" are refused.
    size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k) {
        if (!IsDigit(text[k])) return false;
    }
    value = ParseDecimal(std::u16string(text.begin(), text.end()));
    return true;
}

// Expects digits only, checked by the caller. The longest text passed is a year of four digits, so
// the int cannot overflow.
int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

bool ParseBirthday(std::string_view text, int& day, int& month, int& year) {
    const bool withYear = text.size() == 10;
    // The length is tested first, so that positions 2 and 5 exist. "07.03.1990" has 10 characters
    // and gives 7, 3, 1990; "07.03." has 6 and gives year 0.
    if ((text.size() != 6 && !withYear) || text[2] != '.' || text[5] != '.') return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != 2 && i != 5 && !IsDigit(text[i])) return false;
    }
    day = DigitsValue(text.substr(0, 2));
    month = DigitsValue(text.substr(3, 2));
    year = withYear ? DigitsValue(text.substr(6, 4)) : 0;
    return true;
}

bool ParseIsoDate(std::string_view text, Date& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(text[i])) return false;
    }
    const int year = DigitsValue(text.substr(0, 4));
    const int month = DigitsValue(text.substr(5, 2));
    const int day = DigitsValue(text.substr(8, 2));
    if (day < 1 || day > DaysInMonth(month, year)) return false;
    date = Date{year, month, day};
    return true;
}

std::string ParseCliOptions(const std::vector<std::string>& args, CliOptions& options) {
    bool haveCommand = false;
    bool importOnly = false;           // --unknown-gender given
    std::vector<std::string> operands; // of add
    bool addOptions = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // "--name=value" as well as "--name value".
        if (name.rfind("--", 0) == 0) {
            // The first equals sign splits: "--file=a=b" gives the path "a=b", and "--file=" gives
            // an empty value instead of taking the next argument.
            const size_t equals = name.find('=');
            if (equals != std::string::npos) {
                value = name.substr(equals + 1);
                name.erase(equals);
            }
        }
        // Moves i past an argument it takes, so the loop does not see that one again. It takes
        // whatever comes next: "--file --short" reads a file called "--short".
        auto takeValue = [&]() -> bool {
            if (value) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        auto flag = [&](bool& target, bool setting) -> std::string {
            if (value) return name + " takes no value";
            target = setting;
            return {};
        };

        std::string error;
        if (name == "--help" || name == "-h") {
            error = flag(options.help, true);
        } else if (name == "--version") {
            error = flag(options.version, true);
        } else if (name == "--short") {
            error = flag(options.shortDates, true);
        } else if (name == "--descending") {
            error = flag(options.ascending, false);
        } else if (name == "--file") {
            if (!takeValue()) return "--file needs a path";
            options.file = *value;
        } else if (name == "--today") {
            Date today;
            if (!takeValue() || !ParseIsoDate(*value, today)) return "--today needs a date YYYY-MM-DD";
            options.today = today;
        } else if (name == "--sort") {
            int32_t column = 0;
            if (!takeValue() || !ParseInteger(*value, column)) return "--sort needs a column number";
            // The cast gives the number the unsigned 32-bit form of a stored setting, -1 becoming
            // 0xFFFFFFFF, so that both are narrowed by the same function. --days does likewise.
            options.sortColumn = ToSortColumn(static_cast<uint32_t>(column));
        } else if (name == "--days") {
            int32_t days = 0;
            if (!takeValue() || !ParseInteger(*value, days)) return "--days needs a number";
            options.notifyDays = ToNotifyDays(static_cast<uint32_t>(days));
        } else if (name == "--dry-run") {
            error = flag(options.dryRun, true);
        } else if (name == "--unknown-gender") {
            if (!takeValue() || (*value != "man" && *value != "woman" && *value != "skip"))
                return "--unknown-gender needs man, woman or skip";
            options.unknownGender = *value == "man"     ? UnknownGender::Man
                                    : *value == "woman" ? UnknownGender::Woman
                                                        : UnknownGender::Skip;
            // Needed because "skip" is also the default: unknownGender alone would not show that
            // the option was given.
            importOnly = true;
        } else if (name == "--encoding") {
            if (!takeValue() || value->empty()) return "--encoding needs a name";
            options.encoding = *value;
        } else if (name == "--man" || name == "--woman") {
            if (value) return name + " takes no value";
            // Repeating the same option is refused too, as male is set by then.
            if (options.male) return "only one of --man and --woman";
            options.male = name == "--man";
            addOptions = true;
        } else if (name == "--email") {
            if (!takeValue()) return "--email needs an address";
            options.email = *value;
            addOptions = true;
        } else if (!haveCommand && (name == "list" || name == "due" || name == "add")) {
            options.command = name == "list"  ? CliCommand::List
                              : name == "due" ? CliCommand::Due
                                              : CliCommand::Add;
            haveCommand = true;
        } else if (haveCommand && options.command == CliCommand::Add && name.rfind("--", 0) != 0) {
            // Once add is given, words such as "list" or "import" land here before the branches
            // that refuse a second command, so a person may have such a name.
            operands.push_back(name);
        } else if (name == "list" || name == "due" || name == "add") {
            return "only one command";
        } else if (name == "import" || name == "export") {
            if (haveCommand) return "only one command";
            // The file is the next argument, whatever it looks like.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return name == "import" ? "import needs a contacts file" : "export needs a calendar file";
            options.command = name == "import" ? CliCommand::Import : CliCommand::Export;
            // Stepping over the file here keeps the loop from reading it as an option or a
            // command.
            options.commandFile = args[++i];
            haveCommand = true;
        } else {
            return "unknown argument " + name;
        }
        // The one place where a message from flag() ends the parsing.
        if (!error.empty()) return error;
    }
    if (!haveCommand && !options.help && !options.version)
        return "a command is needed: list, due, add, import or export";
    // The command is List until one is given, so "--help --dry-run" is refused here as well.
    if ((options.dryRun || importOnly) && options.command != CliCommand::Import)
        return "--dry-run and --unknown-gender are for import";
    if (haveCommand && options.command == CliCommand::Add) {
        // A name with spaces must come as one argument: Ann Lee 01.02. without quotes makes three
        // operands and is refused. The form of the date is checked later, by ParseBirthday in
        // AddPerson.
        if (operands.size() != 2) return "add needs a name and a date";
        options.name = operands[0];
        options.date = operands[1];
        // AddPerson reads *options.male without a test of its own and relies on this one.
        if (!options.male) return "add needs --man or --woman";
    } else if (addOptions) {
        return "--man, --woman and --email go with add";
    }
    return {};
}
