#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "data/item.h"
#include "data/line_reader.h"

// What the data file can hold of a person. A record line is
// "number=name;dd.mm.yyyy;gender;address;": the name and the address cannot
// hold the separator ";" or a line end, and the line must be short enough
// for the reader to read it whole.

// The field of the person a rule is about.
enum class PersonField { Name, Date, Email, Line };

struct PersonRuleBreak {
    PersonField field;
    std::u16string message; // for the user: what is wrong and why
};

// The longest record line the reader reads whole, in the file's units
// (bytes, or UTF-16 units): a line of the buffer's size less one is already
// warned about as cut.
constexpr size_t kLongestRecordLine = static_cast<size_t>(CLineReader::kBufferSize) - 2;

// The first rule person breaks, or nothing when the file can hold the
// person's name, date (day and month; the year 1-9999, or 0 for a birthday
// without its year) and address. The line's length is the writer's to check
// (see LineTooLong).
std::optional<PersonRuleBreak> CheckPerson(const CItem& person);
// The same for a person's values where they stand.
std::optional<PersonRuleBreak> CheckPerson(std::u16string_view name, int day, int month, int year,
                                           std::u16string_view email);

// The rule a record line of units units breaks.
PersonRuleBreak LineTooLong(size_t units);
