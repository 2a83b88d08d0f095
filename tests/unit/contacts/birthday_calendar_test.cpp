/*
 * Checks the text of birthday calendars, the UIDs of their events and the lookup of people already
 * listed. Calendar text is cut into physical lines by Lines and joined into content lines by
 * Unfolded, in which Has looks for whole lines. The length limit is checked on the physical lines,
 * the contents on the joined ones.
 */
#include "contacts/birthday_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contacts/listed_people.h"
#include "data/text_codecs.h"
#include "data/text_encoding.h"

namespace {

// A year of 0 means that the year is not known. The number and the gender keep the defaults of
// CItem.
CItem Person(const std::u16string& name, int day, int month, int year, const std::u16string& email = u"") {
    CItem item;
    item.m_strName = name;
    item.m_nDay = day;
    item.m_nMonth = month;
    item.m_nYear = year;
    item.m_strEmail = email;
    return item;
}

// The physical lines of a calendar, each without its CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        // Without this break, end + 2 would wrap round to 1 and the loop would never finish. The
        // check above it is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The content lines: folded lines joined again.
std::vector<std::string> Unfolded(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text)) {
        // Only the one space that marks a continuation is dropped, so spaces of the text itself
        // survive a fold. The first line must not begin with a space, as there is nothing yet to
        // join it to.
        if (!line.empty() && line[0] == ' ')
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
    }
    return lines;
}

// The whole line must match: "SUMMARY:Bert" is not found in "SUMMARY:Bert (1960)", which is how a
// missing year is proved.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
        if (l == line) return true;
    }
    return false;
}

TEST(BirthdayCalendar, OneYearlyEventPerPerson) {
    // Starting at 9 shows that the count is set and not added to, which would give 12. Left out
    // are the empty date, month 13 and 29 February 1900, a year that is divisible by 100 but not
    // by 400 and so has no such day.
    size_t leftOut = 9;
    const std::string text = WriteBirthdayCalendar(
        {Person(u"Anna Example", 7, 3, 1985, u"anna@example.org"), Person(u"Lena Leap", 29, 2, 1988),
         Person(u"Bert", 25, 12, 0), Person(u"Zoe", 29, 2, 0), Person(u"No date", 0, 0, 0),
         Person(u"Bad month", 1, 13, 1990), Person(u"Gregorian", 29, 2, 1900)},
        3, 1781643600, leftOut);
    EXPECT_EQ(leftOut, 3u);
    const std::vector<std::string> lines = Unfolded(text);
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    EXPECT_TRUE(Has(lines, "VERSION:2.0"));
    size_t events = 0;
    for (const std::string& l : lines)
        events += l == "BEGIN:VEVENT";
    EXPECT_EQ(events, 4u);
    // The time 1781643600 counts seconds since 1970 and comes out as 21:00 UTC on 16 June 2026;
    // the 3 becomes the alarm's -P3D. The end is the day after the birthday, so 29 February 1988
    // ends on 1 March. Day 60 of the year is 31 + 29, which is 29 February in leap years and 1
    // March in the others, so the event comes every year.
    for (const char* expected :
         {"DTSTAMP:20260616T210000Z", "DTSTART;VALUE=DATE:19850307", "DTEND;VALUE=DATE:19850308",
          "SUMMARY:Anna Example (1985)", "DTSTART;VALUE=DATE:19880229", "DTEND;VALUE=DATE:19880301",
          "RRULE:FREQ=YEARLY;BYYEARDAY=60", "SUMMARY:Lena Leap (1988)",
          // Without a year: a leap year, no year in the summary, and the mark.
          "DTSTART;VALUE=DATE:19721225", "SUMMARY:Bert", "DTSTART;VALUE=DATE:19720229", "SUMMARY:Zoe",
          "X-FENNORA-NO-YEAR:TRUE", "TRANSP:TRANSPARENT", "TRIGGER:-P3D", "ACTION:DISPLAY",
          "DESCRIPTION:Anna Example has birthday!"}) {
        EXPECT_TRUE(Has(lines, expected)) << expected;
    }
    // No days ahead is written as a duration of zero seconds, and time 0 is the start of 1970.
    const std::string zero = WriteBirthdayCalendar({Person(u"Anna", 7, 3, 1985)}, 0, 0, leftOut);
    EXPECT_TRUE(Has(Unfolded(zero), "TRIGGER:PT0S"));
    EXPECT_TRUE(Has(Unfolded(zero), "DTSTAMP:19700101T000000Z"));
}

TEST(BirthdayCalendar, TextIsEscapedAndFoldedAt75Bytes) {
    // Long names of one-, two-, three- and four-byte characters: every cut
    // falls somewhere else within a character.
    for (const std::u16string& unit :
         {std::u16string(u"a"), std::u16string(u"é"), std::u16string(u"€"), std::u16string(u"😀")}) {
        // The steps of 7 move the cuts. With 48 letters "a" the summary takes 8 + 12 + 48 + 7 = 75
        // bytes, the most a line may have; with 55 it takes 82 and must be folded.
        for (size_t count = 20; count < 60; count += 7) {
            std::u16string name = u"X, y; z\\ ";
            for (size_t i = 0; i < count; ++i)
                name += unit;
            size_t leftOut = 0;
            const std::string text = WriteBirthdayCalendar({Person(name, 1, 1, 2000)}, 3, 0, leftOut);
            for (const std::string& line : Lines(text)) {
                // The limit counts bytes, including a continuation's leading space but not the CR
                // LF that Lines removed.
                EXPECT_LE(line.size(), 75u);
                EXPECT_TRUE(IsWellFormedUtf8(line)) << "a character cut in " << line;
            }
            // The expected line swaps the plain ASCII start of the name for its escaped form and
            // keeps the rest as it is.
            std::string escaped = Utf16ToUtf8(name);
            escaped =
                "SUMMARY:X\\, y\\; z\\\\ " + escaped.substr(std::string("X, y; z\\ ").size()) + " (2000)";
            EXPECT_TRUE(Has(Unfolded(text), escaped));
        }
    }
}

TEST(BirthdayCalendar, TheUidFollowsThePerson) {
    const std::string anna = BirthdayUid(Person(u"Anna", 7, 3, 1985, u"anna@example.org"));
    // The address decides, in any case; the key number and the name do not.
    CItem renamed = Person(u"Anna Example", 8, 3, 1985, u"ANNA@example.org");
    renamed.m_nNumber = 42;
    EXPECT_EQ(BirthdayUid(renamed), anna);
    EXPECT_NE(BirthdayUid(Person(u"Anna", 7, 3, 1985, u"other@example.org")), anna);
    // Without an address, the name and the birthday.
    const std::string bert = BirthdayUid(Person(u"Bert", 25, 12, 1960));
    EXPECT_EQ(BirthdayUid(Person(u"Bert", 25, 12, 1960)), bert);
    EXPECT_NE(BirthdayUid(Person(u"Bert", 25, 12, 1961)), bert);
    EXPECT_NE(BirthdayUid(Person(u"Bert", 25, 12, 0)), bert);
    EXPECT_NE(BirthdayUid(Person(u"Berta", 25, 12, 1960)), bert);
    // The same person twice still gives two events with their own UIDs.
    size_t leftOut = 0;
    // Both people have the same BirthdayUid, so the writer itself has to tell the two events
    // apart.
    const std::string text =
        WriteBirthdayCalendar({Person(u"Bert", 25, 12, 1960), Person(u"Bert", 25, 12, 1960)}, 3, 0, leftOut);
    std::vector<std::string> uids;
    for (const std::string& line : Unfolded(text)) {
        if (line.rfind("UID:", 0) == 0) uids.push_back(line);
    }
    ASSERT_EQ(uids.size(), 2u);
    EXPECT_NE(uids[0], uids[1]);
}

// An address, where the contact has one, decides alone and ignores case, beyond ASCII too. Without
// one, the name must match exactly, case included, and so must the whole birthday, where an
// unknown year equals only an unknown year. Anna is found by name although she was listed with an
// address.
TEST(ListedPeople, AddressOrNameAndBirthday) {
    CListedPeople listed;
    listed.Add(Person(u"Anna", 7, 3, 1985, u"Anna@Example.org"));
    listed.Add(Person(u"Bert", 25, 12, 0));
    listed.Add(Person(u"Émile", 1, 1, 1990, u"ÉMILE@example.org"));
    struct Row {
        const char* what;
        Contact contact;
        bool listed;
    } rows[] = {
        {"same address, other case", {u"Someone", 1, 1, 2000, ContactGender::Man, u"anna@EXAMPLE.org"}, true},
        {"non-ASCII capitals", {u"E", 1, 1, 1990, ContactGender::Man, u"émile@example.org"}, true},
        {"another address, same name and birthday",
         {u"Anna", 7, 3, 1985, ContactGender::Woman, u"a@b.c"},
         false},
        {"no address, name and birthday", {u"Anna", 7, 3, 1985, ContactGender::Woman, u""}, true},
        {"no address, no year either", {u"Bert", 25, 12, 0, ContactGender::Man, u""}, true},
        {"no address, another year", {u"Bert", 25, 12, 1960, ContactGender::Man, u""}, false},
        {"no address, the name in another case", {u"bert", 25, 12, 0, ContactGender::Man, u""}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(listed.IsListed(row.contact), row.listed);
    }
}

} // namespace
