#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "contacts/contact_date.h"

// Dates in a machine's short-date style, as a contacts export writes them
// ("3/7/1985", "07.03.1985", "7-3-85", "1985-03-07"), whose day/month order
// is decided from all the dates of a file together.
class CShortDates {
  public:
    // What one text is.
    enum class Kind {
        None,        // empty, or all zeros ("0/0/00")
        Date,        // a date that exists
        Undecidable, // day and month differ, and the file does not say which is which
        Unreadable,  // not three numbers, or a date that does not exist
    };

    // Takes in one date text of the file, before Read.
    void Add(std::string_view text);
    // What text (added before) is, with the order the file's dates decide:
    // a first number above 12 means day first, a second above 12 month
    // first; both in one file decide nothing. A four-digit first number is
    // year-month-day. Two-digit years 00-29 are 2000-2029, 30-99 1930-1999.
    Kind Read(std::string_view text, BirthDate& date) const;

  private:
    bool m_firstAbove12 = false;  // some first number is above 12
    bool m_secondAbove12 = false; // some second number is above 12
};
