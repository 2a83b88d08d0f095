#include "cli/cli_options.h"

#include "data/decimal.h"

const char kCliUsage[] =
    "usage: fennora-cli [--file PATH] [--today YYYY-MM-DD] [--short] [--sort N] [--descending]\n"
    "                   [--days N] [--encoding NAME] (list | due)\n"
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
    size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k) {
        if (!IsDigit(text[k])) return false;
    }
    value = ParseDecimal(std::u16string(text.begin(), text.end()));
    return true;
}

int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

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
    bool importOnly = false; // --unknown-gender given
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // "--name=value" as well as "--name value".
        if (name.rfind("--", 0) == 0) {
            const size_t equals = name.find('=');
            if (equals != std::string::npos) {
                value = name.substr(equals + 1);
                name.erase(equals);
            }
        }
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
            importOnly = true;
        } else if (name == "--encoding") {
            if (!takeValue() || value->empty()) return "--encoding needs a name";
            options.encoding = *value;
        } else if (name == "list" || name == "due") {
            if (haveCommand) return "only one command";
            options.command = name == "list" ? CliCommand::List : CliCommand::Due;
            haveCommand = true;
        } else if (name == "import" || name == "export") {
            if (haveCommand) return "only one command";
            // The file is the next argument, whatever it looks like.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return name == "import" ? "import needs a contacts file" : "export needs a calendar file";
            options.command = name == "import" ? CliCommand::Import : CliCommand::Export;
            options.commandFile = args[++i];
            haveCommand = true;
        } else {
            return "unknown argument " + name;
        }
        if (!error.empty()) return error;
    }
    if ((options.dryRun || importOnly) && options.command != CliCommand::Import)
        return "--dry-run and --unknown-gender are for import";
    if (!haveCommand && !options.help && !options.version)
        return "a command is needed: list, due, import or export";
    return {};
}
