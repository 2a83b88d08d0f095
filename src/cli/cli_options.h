#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/calendar.h"
#include "data/list_columns.h"
#include "reminders/reminder_rule.h"

enum class CliCommand { List, Due, Add, Import, Export };

// What an import does with a contact whose gender the file does not say.
enum class UnknownGender { Skip, Man, Woman };

// The console front end's command line.
struct CliOptions {
    std::optional<std::string> file; // UTF-8
    std::optional<Date> today;
    bool shortDates = false;
    // Held with the widths the program holds them (see ToSortColumn and
    // ToNotifyDays).
    uint8_t sortColumn = kDefaultSortColumn;
    bool ascending = true;
    int16_t notifyDays = kDefaultNotifyDays;
    std::optional<std::string> encoding; // empty: detected from the file
    CliCommand command = CliCommand::List;
    std::string commandFile; // UTF-8: the contacts file to import, the calendar to export to
    bool dryRun = false;     // import: print who would be added, write nothing
    UnknownGender unknownGender = UnknownGender::Skip;
    // add: the person's name (UTF-8), date ("DD.MM.YYYY" or "DD.MM."),
    // gender and address.
    std::string name;
    std::string date;
    std::optional<bool> male;
    std::string email;
    bool help = false;
    bool version = false;
};

extern const char kCliUsage[];

// Parses the arguments after the program name (UTF-8). Returns an empty text
// on success, otherwise what is wrong with them.
std::string ParseCliOptions(const std::vector<std::string>& args, CliOptions& options);

// "DD.MM.YYYY", or "DD.MM." for a birthday without its year (year 0); the
// digits only, not whether the date exists.
bool ParseBirthday(std::string_view text, int& day, int& month, int& year);

// "YYYY-MM-DD", a day of the program's calendar (so 2100-02-29 exists).
bool ParseIsoDate(std::string_view text, Date& date);
