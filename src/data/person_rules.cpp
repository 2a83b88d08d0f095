/*
 * Tests a person's values against what one line of the data file can hold, and words the refusal
 * for the user. The tests run in a fixed order (name, month, day, year, the date as a whole,
 * address) and stop at the first that fails, so a caller gets at most one message and the field it
 * belongs to. LineTooLong stands apart: it only words the message for a length its caller has
 * already found too great.
 */
#include "data/person_rules.h"

#include "data/calendar.h"
#include "data/decimal.h"

namespace {

// C0 and C1 controls and DEL; a lone surrogate is no character either.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Empty text passes, so the address may be left out, while CheckPerson refuses an empty name
// itself. The argument what is the subject of the sentence, and each problem text starts with a
// space to follow it.
std::optional<PersonRuleBreak> CheckText(std::u16string_view text, PersonField field, const char16_t* what) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0x20 && c < 0x7F && c != u';') continue; // printable ASCII, the usual case
        const char16_t* problem = nullptr;
        // The separator and the line breaks come before IsControl, which would also match CR and
        // LF and give them the vaguer message.
        if (c == u';')
            problem = u" cannot hold a \";\": the data file separates a person's fields with it.";
        else if (c == u'\r' || c == u'\n')
            problem = u" cannot hold a line break: each person is one line of the data file.";
        else if (IsControl(c))
            problem = u" cannot hold a control character (such as a tab).";
        else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        else if (IsHighSurrogate(c) || IsLowSurrogate(c))
            problem = u" holds half of a character (a lone surrogate).";
        // Letters outside ASCII and whole surrogate pairs get here with no problem set. For a
        // pair, i already stands on the low half, so the loop does not take that half for a lone
        // one.
        if (problem) return PersonRuleBreak{field, what + std::u16string(problem)};
    }
    return std::nullopt;
}

// A year of 0 is left out: day 31, month 2, year 0 gives "31.02.".
std::u16string DateText(int day, int month, int year) {
    std::u16string text;
    AppendDecimal(text, day, 2);
    text += u'.';
    AppendDecimal(text, month, 2);
    text += u'.';
    if (year != 0) AppendDecimal(text, year, 4);
    return text;
}

} // namespace

std::optional<PersonRuleBreak> CheckPerson(const CItem& person) {
    return CheckPerson(person.m_strName, person.m_nDay, person.m_nMonth, person.m_nYear, person.m_strEmail);
}

std::optional<PersonRuleBreak> CheckPerson(std::u16string_view name, int day, int month, int year,
                                           std::u16string_view email) {
    if (name.empty()) return PersonRuleBreak{PersonField::Name, u"The name is empty: enter a name."};
    if (auto broken = CheckText(name, PersonField::Name, u"The name")) return broken;
    // The month's range is settled first, so that DaysInMonth below is asked only about months 1
    // to 12.
    if (month < 1 || month > 12)
        return PersonRuleBreak{PersonField::Date, u"The month must be from 1 to 12."};
    if (day < 1 || day > 31) return PersonRuleBreak{PersonField::Date, u"The day must be from 1 to 31."};
    if (year < 0 || year > 9999)
        return PersonRuleBreak{
            PersonField::Date,
            u"The year must be from 1 to 9999, or left empty for a birthday without a year."};
    // A birthday without its year may be 29 February; the program's
    // calendar has a leap year every fourth year.
    if (day > DaysInMonth(month, year == 0 ? 0 : year))
        return PersonRuleBreak{PersonField::Date,
                               u"The date " + DateText(day, month, year) + u" does not exist."};
    if (auto broken = CheckText(email, PersonField::Email, u"The e-mail address")) return broken;
    return std::nullopt;
}

PersonRuleBreak LineTooLong(size_t units) {
    std::u16string message = u"The person's line in the data file would be ";
    AppendDecimal(message, static_cast<int64_t>(units));
    message += u" characters long; the file's lines hold at most ";
    AppendDecimal(message, static_cast<int64_t>(kLongestRecordLine));
    message += u". Shorten the name or the e-mail address.";
    return PersonRuleBreak{PersonField::Line, message};
}
