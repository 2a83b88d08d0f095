#pragma once
#include <string_view>

#include "contacts/contact.h"

// Reads the contacts of a file's bytes: a vCard file, a Google Contacts CSV
// or an Outlook CSV, found from the text. A UTF-8 or UTF-16 byte-order mark
// decides the encoding; without one a CSV is UTF-8 when well-formed and in
// the ANSI code page when not, and a vCard's values follow their CHARSET=.
// Anything else leaves read.problem saying so, and nobody in it.
ContactsRead ReadContactsFile(std::string_view bytes, const ContactDecoding& decoding);
