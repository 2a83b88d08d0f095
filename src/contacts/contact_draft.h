#pragma once
#include <string>

#include "contacts/contact.h"
#include "contacts/contact_date.h"

// What a reader found of a birthday.
enum class BirthdayKind {
    None,        // no birthday, or an empty one
    Text,        // given as text, not as a date
    Undecidable, // a date whose day/month order is not known
    Unreadable,  // meant as a date, but not one that exists or can be read
    Date,
};

// One contact as a reader found it, before the checks that every reader
// shares.
struct ContactDraft {
    std::string where; // UTF-8, for the notes: "card 3", "row 5"
    std::u16string name;
    std::u16string email;
    ContactGender gender = ContactGender::Unknown;
    BirthdayKind birthday = BirthdayKind::None;
    BirthDate date;           // for BirthdayKind::Date
    std::string birthdayText; // UTF-8, as written, for the notes
};

// Adds draft to read as a contact, or counts it among those left out with a
// note that says why: no birthday (counted only), no name, a birthday that
// is text or cannot be read, an undecidable date, or a name or address that
// the data file cannot hold (a ";" or a control character). Line breaks and
// tabs in a name or address become single spaces, and spaces around them are
// taken off.
void AddContact(const ContactDraft& draft, ContactsRead& read);

// The text with runs of white space (spaces, tabs, line breaks) made one
// space, and none at either end.
std::u16string CollapseSpaces(std::u16string_view text);
// True when text is empty or only white space: CollapseSpaces makes it empty.
bool IsWhiteSpace(std::u16string_view text);
