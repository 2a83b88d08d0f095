#pragma once
#include <string>
#include <string_view>

#include "contacts/contact.h"

// Which export a CSV file's header says it is.
enum class CsvKind {
    Unknown,
    Google,  // Google Contacts: "First Name"... or the older "Name", "Given Name"...; "E-mail 1 - Value"
    Outlook, // Outlook: "First Name", "Middle Name", "Last Name", "Birthday", "E-mail Address"
};

// Reads the contacts of a CSV export (text in UTF-8, without its mark) into
// read. Google's Birthday is ISO ("1985-03-07", "--03-07"); of values
// joined by " ::: " the first counts, and the address marked "* " (primary)
// is preferred. Outlook's Birthday is in the short-date style of the
// exporting machine (see CShortDates). Returns the kind it took the file
// for; Unknown reads nobody.
CsvKind ReadContactsCsv(std::string_view text, ContactsRead& read);
