/*
 * Turns a list of people into iCalendar text held in one string. WriteBirthdayCalendar checks each
 * date, takes a UID from BirthdayUid and passes each content line to AppendLine, which folds and
 * ends it. Names are converted to UTF-8 and escaped before that, so folding counts the bytes
 * really written. Dates pass through day numbers, which gives the day after a birthday and the
 * date of a time stamp without special cases for month ends. The count of repeated UIDs lives for
 * one call only.
 */
#include "contacts/birthday_calendar.h"

#include <map>

#include "contacts/listed_people.h"
#include "data/text_codecs.h"

namespace {

constexpr size_t kLineOctets = 75;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The day within that March year, from 0: 1 March gives 0, 29 February gives (153 * 11 + 2) /
    // 5 + 28 = 365.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The divisions take the leap days out before dividing by 365. On the last day of an era,
    // 146096, they leave 146096 - 100 + 4 - 1 = 145999, so year 399; without the last term it
    // would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

bool IsGregorianLeap(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// True when the date exists in the Gregorian calendar that calendars keep.
bool IsCalendarDate(int64_t year, int month, int day) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table, and the year range keeps DateValue's year
    // at four digits.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= lengths[month - 1] + (month == 2 && IsGregorianLeap(year) ? 1 : 0);
}

void AppendDigits(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<size_t>(width))
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

std::string DateValue(int64_t year, int month, int day) {
    std::string text;
    AppendDigits(text, year, 4);
    AppendDigits(text, month, 2);
    AppendDigits(text, day, 2);
    return text;
}

// TEXT with its backslash, semicolons, commas and line breaks escaped.
std::string EscapedText(std::u16string_view text) {
    std::string out;
    for (char c : Utf16ToUtf8(text)) {
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            // A carriage return is dropped, so CR LF becomes a single escaped line break.
            out += c;
        }
    }
    return out;
}

// Appends a content line, folded: at most 75 bytes per line, each
// continuation after one space, never cut inside a UTF-8 character.
void AppendLine(std::string& out, std::string_view line) {
    size_t room = kLineOctets;
    while (line.size() > room) {
        size_t cut = room;
        // While the byte after the cut is a UTF-8 continuation byte, the cut moves back to the
        // start of that character.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        // The leading space counts towards the 75 bytes, which leaves 74 for text.
        room = kLineOctets - 1;
    }
    out.append(line);
    out += "\r\n";
}

uint64_t Fnv1a(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash and with it the UIDs.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string UtcStamp(int64_t seconds) {
    int64_t days = seconds / 86400, rest = seconds % 86400;
    // Division rounds towards zero, so times before 1970 need a borrow: -1 second becomes day -1
    // and 86399, written 19691231T235959Z.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int64_t year;
    int month, day;
    CivilFromDays(days, year, month, day);
    std::string text = DateValue(year, month, day) + "T";
    AppendDigits(text, rest / 3600, 2);
    AppendDigits(text, rest / 60 % 60, 2);
    AppendDigits(text, rest % 60, 2);
    return text + "Z";
}

std::string BirthdayUid(const CItem& person) {
    std::string identity;
    if (!person.m_strEmail.empty()) {
        identity = "mail:" + Utf16ToUtf8(FoldCase(person.m_strEmail));
    } else {
        identity = "name:" + Utf16ToUtf8(person.m_strName) + "\n" +
                   DateValue(person.m_nYear, person.m_nMonth, person.m_nDay);
    }
    static const char hex[] = "0123456789abcdef";
    std::string uid;
    // The hex digits come out lowest first; another order would give each person a new UID.
    for (uint64_t hash = Fnv1a(identity), i = 0; i < 16; ++i, hash >>= 4)
        uid += hex[hash & 0xF];
    return uid + "@birthdays.fennora";
}

std::string WriteBirthdayCalendar(const std::vector<CItem>& people, int leadDays, int64_t stamp,
                                  size_t& leftOut) {
    leftOut = 0;
    std::string out;
    AppendLine(out, "BEGIN:VCALENDAR");
    AppendLine(out, "VERSION:2.0");
    AppendLine(out, "PRODID:-//Quorvane//Fennora//EN");
    AppendLine(out, "CALSCALE:GREGORIAN");
    const std::string stampText = "DTSTAMP:" + UtcStamp(stamp);
    std::map<std::string, int> uids; // how often each has come, for people listed twice
    for (const CItem& person : people) {
        const bool noYear = person.m_nYear == 0;
        // The substitute year goes in before the date check, since year 0 would fail it.
        const int64_t year = noYear ? kNoYearStart : person.m_nYear;
        if (!IsCalendarDate(year, person.m_nMonth, person.m_nDay)) {
            ++leftOut;
            continue;
        }
        std::string uid = BirthdayUid(person);
        // Counted under the plain UID: the first keeps it, the second gets "-2" before the "@", so
        // the suffixes depend on list order.
        if (const int seen = uids[uid]++; seen > 0) uid.insert(uid.find('@'), "-" + std::to_string(seen + 1));
        int64_t endYear;
        int endMonth, endDay;
        // DTEND is exclusive, hence the next day: a birth on 31 December 1999 ends on 20000101.
        CivilFromDays(DaysFromCivil(year, person.m_nMonth, person.m_nDay) + 1, endYear, endMonth, endDay);

        std::string summary = EscapedText(person.m_strName);
        if (!noYear) summary += " (" + std::to_string(person.m_nYear) + ")";
        AppendLine(out, "BEGIN:VEVENT");
        AppendLine(out, "UID:" + uid);
        AppendLine(out, stampText);
        AppendLine(out, "DTSTART;VALUE=DATE:" + DateValue(year, person.m_nMonth, person.m_nDay));
        AppendLine(out, "DTEND;VALUE=DATE:" + DateValue(endYear, endMonth, endDay));
        // The 60th day is 29 February in a leap year and 1 March in any
        // other, where the list counts such a birthday.
        AppendLine(out, person.m_nMonth == 2 && person.m_nDay == 29 ? "RRULE:FREQ=YEARLY;BYYEARDAY=60"
                                                                    : "RRULE:FREQ=YEARLY");
        AppendLine(out, "SUMMARY:" + summary);
        AppendLine(out, "TRANSP:TRANSPARENT");
        if (noYear) AppendLine(out, "X-FENNORA-NO-YEAR:TRUE");
        AppendLine(out, "BEGIN:VALARM");
        AppendLine(out, "ACTION:DISPLAY");
        AppendLine(out, leadDays > 0 ? "TRIGGER:-P" + std::to_string(leadDays) + "D"
                                     : std::string("TRIGGER:PT0S"));
        AppendLine(out, "DESCRIPTION:" + EscapedText(person.m_strName + u" has birthday!"));
        AppendLine(out, "END:VALARM");
        AppendLine(out, "END:VEVENT");
    }
    AppendLine(out, "END:VCALENDAR");
    return out;
}
