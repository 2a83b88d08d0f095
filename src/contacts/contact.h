#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"

// What a contacts file says of a person's gender; Unknown when it says
// nothing the program can read as man or woman. Never guessed.
enum class ContactGender { Unknown, Man, Woman };

// One person read from a contacts file with a birthday that is a date.
struct Contact {
    std::u16string name;
    int day = 0;
    int month = 0;
    int year = 0; // 0: the birthday is known without its year
    ContactGender gender = ContactGender::Unknown;
    std::u16string email; // the preferred address, else the first; may be empty
};

// The contacts that were left out, by why.
struct ContactCounts {
    size_t noBirthday = 0;      // no birthday at all, or an empty one
    size_t textBirthday = 0;    // a birthday given as text, not as a date
    size_t undecidableDate = 0; // a date whose day/month order the file leaves open
    size_t unreadable = 0;      // no name, a date that does not exist, a name the data file cannot hold...
};

// What reading a contacts file gives.
struct ContactsRead {
    std::vector<Contact> contacts; // in file order
    ContactCounts counts;
    std::vector<std::string> notes; // UTF-8: which contact was left out and why (except for no birthday)
    std::string problem;            // UTF-8; not empty: the file was not read, nobody is in it
};

// The decoder of a character set named in a file (vCard's CHARSET=), from
// the platform; an empty function for a name it does not know.
using CharsetFn = std::function<DecodeIntoFn(std::string_view name)>;

// How the 8-bit text of a contacts file becomes Unicode: the platform's
// character sets by name, and its ANSI code page for text that is neither
// marked nor well-formed UTF-8.
struct ContactDecoding {
    CharsetFn charset;
    DecodeIntoFn ansi;
};
