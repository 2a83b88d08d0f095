/*
 * Checks the way from the text of a CSV export to contacts in three stages: cutting text into
 * records, working out whether short dates put the day or the month first, and reading whole files
 * through ReadContactsFile. The first two tests run tables of cases against ReadCsv and
 * CShortDates directly. The others pass a complete file and a ContactDecoding, flatten the
 * resulting contacts with People, and compare them with literal Person values. Rows that give no
 * contact are followed through the counters and notes of the same result.
 */
#include "contacts/contacts_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contacts/contacts_file.h"
#include "contacts/csv_table.h"
#include "contacts/short_dates.h"
#include "data/text_codecs.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// A comma separates fields, so three commas make four: ",a,," gives "", "a", "", "". A quote opens
// a quoted field when it is the field's first character; in a"b it is plain text. An empty line
// gives no record, while "" before a comma is a real, empty field.
TEST(CsvTable, QuotingAndLineEnds) {
    struct Row {
        const char* what;
        std::string text;
        Records records;
    } rows[] = {
        {"plain", "a,b,c\r\n1,2,3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"LF, CR and no final end", "a,b\n1,2\r3,4", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"empty fields", ",a,,\r\n", {{"", "a", "", ""}}},
        {"quoted comma and doubled quote", "\"a,b\",\"say \"\"hi\"\"\"\r\n", {{"a,b", "say \"hi\""}}},
        {"line breaks inside quotes", "\"one\r\ntwo\nthree\",x\r\n", {{"one\r\ntwo\nthree", "x"}}},
        {"a quote inside an unquoted field", "a\"b,c\r\n", {{"a\"b", "c"}}},
        {"blank lines left out", "\r\n\r\na\r\n\r\nb\r\n", {{"a"}, {"b"}}},
        {"an empty quoted field", "\"\",x\r\n", {{"", "x"}}},
        {"an unclosed quote runs to the end", "\"a,b\r\nc", {{"a,b\r\nc"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ReadCsv(row.text), row.records);
    }
}

// A number above 12 cannot be a month, so one such date settles the order for the whole file. With
// 25.12.1960 in the file, 3.7.1985 is 3 July; with 12/25/1960 in it, 3/7/1985 is 7 March.
TEST(ShortDates, TheFileDecidesTheOrder) {
    using Kind = CShortDates::Kind;
    // Day, month and year count only where kind is Date; the other cases carry zeros as filler.
    struct Expect {
        const char* text;
        Kind kind;
        int day, month, year;
    };
    // The texts in file teach the order and those in expected are then read. The two need not
    // overlap: 1.2.00 and 31.04.1999 are read without having been added.
    struct Row {
        const char* what;
        std::vector<const char*> file;
        std::vector<Expect> expected;
    } rows[] = {
        {"a day above 12 first: day first",
         {"25.12.1960", "3.7.1985", "0.0.00"},
         {{"3.7.1985", Kind::Date, 3, 7, 1985}, {"0.0.00", Kind::None, 0, 0, 0}, {"", Kind::None, 0, 0, 0}}},
        {"a day above 12 second: month first",
         {"12/25/1960", "3/7/1985", "0/0/00"},
         {{"3/7/1985", Kind::Date, 7, 3, 1985}, {"0/0/00", Kind::None, 0, 0, 0}}},
        {"nothing decides",
         {"3/7/1985", "4/4/1990"},
         {{"3/7/1985", Kind::Undecidable, 0, 0, 0}, {"4/4/1990", Kind::Date, 4, 4, 1990}}},
        {"both orders in one file decide nothing",
         {"25/3/1985", "3/25/1985", "5/6/1990"},
         {{"5/6/1990", Kind::Undecidable, 0, 0, 0}, {"25/3/1985", Kind::Undecidable, 0, 0, 0}}},
        {"two-digit years around the turn",
         {"13.1.29", "13.1.30"},
         {{"13.1.29", Kind::Date, 13, 1, 2029},
          {"13.1.30", Kind::Date, 13, 1, 1930},
          {"1.2.00", Kind::Date, 1, 2, 2000}}},
        {"year first is ISO whatever the rest",
         {"1985-03-07", "3/7/1985"},
         {{"1985-03-07", Kind::Date, 7, 3, 1985}, {"3/7/1985", Kind::Undecidable, 0, 0, 0}}},
        {"not dates",
         {"31.12.1999"},
         {{"31.04.1999", Kind::Unreadable, 0, 0, 0},
          {"29.02.1999", Kind::Unreadable, 0, 0, 0},
          {"1.2", Kind::Unreadable, 0, 0, 0},
          {"1/2.1999", Kind::Unreadable, 0, 0, 0},
          {"March 7", Kind::Unreadable, 0, 0, 0},
          {"07.03.1985.", Kind::Date, 7, 3, 1985},
          {" 07.03.1985 ", Kind::Date, 7, 3, 1985}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new object for each row, because the order learned from one file must not leak into
        // the next.
        CShortDates dates;
        // Reading starts after the last Add, since a later date can overturn an earlier one:
        // 25/3/1985 alone would mean day first, but with 3/25/1985 in the same file even 25/3/1985
        // is Undecidable. 4/4/1990 needs no order, as both readings give 4 April.
        for (const char* text : row.file)
            dates.Add(text);
        for (const Expect& e : row.expected) {
            SCOPED_TRACE(e.text);
            BirthDate date;
            EXPECT_EQ(dates.Read(e.text, date), e.kind);
            if (e.kind != Kind::Date) continue;
            EXPECT_EQ(date.day, e.day);
            EXPECT_EQ(date.month, e.month);
            EXPECT_EQ(date.year, e.year);
        }
    }
}

// The parts of a Contact these tests compare, with texts in UTF-8 so that expected values can be
// written as byte strings. A year of 0 stands for a birthday without a year.
struct Person {
    std::string name, email;
    int day, month, year;
    ContactGender gender;
    bool operator==(const Person& o) const {
        return name == o.name && email == o.email && day == o.day && month == o.month && year == o.year &&
               gender == o.gender;
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of Person
// values fails, so it has to stay in the namespace of Person.
void PrintTo(const Person& p, std::ostream* os) {
    *os << p.name << " <" << p.email << "> " << p.day << "." << p.month << "." << p.year << " gender "
        << static_cast<int>(p.gender);
}

// Keeps the order of read.contacts, so comparing the vectors also checks how many contacts came
// out and in which order.
std::vector<Person> People(const ContactsRead& read) {
    std::vector<Person> people;
    for (const Contact& c : read.contacts)
        people.push_back({Utf16ToUtf8(c.name), Utf16ToUtf8(c.email), c.day, c.month, c.year, c.gender});
    return people;
}

// Anna's name is joined from prefix, first, middle and last name, and her address is the one under
// the starred label "* Work", not one of the two that " ::: " separates in the first address
// field. --12-25 is 25 December with year 0.
TEST(ContactsCsv, GoogleToday) {
    const std::string text =
        "\xEF\xBB\xBF"
        "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Middle Name,Phonetic Last Name,Name "
        "Prefix,"
        "Name Suffix,Nickname,File As,Organization Name,Organization Title,Organization "
        "Department,Birthday,Notes,"
        "Photo,Labels,E-mail 1 - Label,E-mail 1 - Value,E-mail 2 - Label,E-mail 2 - Value\r\n"
        "Anna,Maria,Example,,,,Dr.,,,,,,,1985-03-07,\"A note, with a comma\r\nand a line break\",,* "
        "myContacts,"
        "Home,anna@example.org ::: anna@example.net,* Work,Anna@Work.example\r\n"
        "J\xC3\xBCrgen,,M\xC3\xBCller,,,,,,,,,,,--12-25,,,* myContacts,Home,j@example.de,,\r\n"
        "Nobody,,Nodate,,,,,,,,,,,,,,* myContacts,,,,\r\n"
        "Wrong,,Date,,,,,,,,,,,1985-02-30,,,* myContacts,,,,\r\n";
    const ContactsRead read = ReadContactsFile(text, ContactDecoding{});
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(People(read),
              (std::vector<Person>{
                  {"Dr. Anna Maria Example", "Anna@Work.example", 7, 3, 1985, ContactGender::Unknown},
                  {"J\xC3\xBCrgen M\xC3\xBCller", "j@example.de", 25, 12, 0, ContactGender::Unknown},
              }));
    // Nobody has an empty birthday, which is counted but gets no note; the single note belongs to
    // Wrong.
    EXPECT_EQ(read.counts.noBirthday, 1u);
    EXPECT_EQ(read.counts.unreadable, 1u);
    ASSERT_EQ(read.notes.size(), 1u);
    // The header is row 1, so Wrong is row 5. The line break inside Anna's quoted note does not
    // add a row.
    EXPECT_EQ(read.notes[0], "row 5 (Wrong Date): the birthday \"1985-02-30\" is not a date that exists");
}

// A filled Name column is used as it stands, so Carla Test is not doubled by her given and family
// name. Emil has no Name and gets it from those parts, and the space before his --06-10 does no
// harm. The gender "other" becomes Unknown.
TEST(ContactsCsv, GoogleOlderWithGender) {
    const std::string text =
        "Name,Given Name,Additional Name,Family Name,Yomi Name,Given Name Yomi,Additional Name Yomi,"
        "Family Name Yomi,Name Prefix,Name Suffix,Initials,Nickname,Short Name,Maiden Name,Birthday,Gender,"
        "Location,Notes,Group Membership,E-mail 1 - Type,E-mail 1 - Value\n"
        "Carla Test,Carla,,Test,,,,,,,,,,,1990-06-11,female,,,* myContacts,* Home,carla@example.org\n"
        ",Emil,,Empty,,,,,,,,,,, --06-10,male,,,* myContacts,,\n"
        "Olli,,,,,,,,,,,,,,1990-01-01,other,,,* myContacts,,\n";
    const ContactsRead read = ReadContactsFile(text, ContactDecoding{});
    EXPECT_EQ(People(read), (std::vector<Person>{
                                {"Carla Test", "carla@example.org", 11, 6, 1990, ContactGender::Woman},
                                {"Emil Empty", "", 10, 6, 0, ContactGender::Man},
                                {"Olli", "", 1, 1, 1990, ContactGender::Unknown},
                            }));
}

TEST(ContactsCsv, OutlookInTheAnsiCodePage) {
    // Written by a German Outlook: day first, windows-1252, "0.0.00" for none.
    const std::string text =
        "\"First Name\",\"Middle Name\",\"Last Name\",\"Title\",\"Gender\",\"Birthday\",\"E-mail "
        "Address\"\r\n"
        "\"J\xFCrgen\",\"\",\"M\xFCller\",\"\",\"Male\",\"25.12.1960\",\"j@example.de\"\r\n"
        "\"Hanna\",\"Maria\",\"Huhn\",\"Dr.\",\"Female\",\"3.7.1985\",\"\"\r\n"
        "\"Ida\",\"\",\"Igel\",\"\",\"Unspecified\",\"0.0.00\",\"ida@example.de\"\r\n"
        "\"Otto\",\"\",\"Ohne\",\"\",\"Unspecified\",\"1.1.1950\",\"\"\r\n";
    ContactDecoding decoding;
    // A lone 0xFC is not valid UTF-8, so this decoder turns it into ü, which People returns as the
    // bytes C3 BC.
    decoding.ansi = DecodeWindows1252;
    const ContactsRead read = ReadContactsFile(text, decoding);
    // 25.12.1960 settles day first for the file, making Hanna's 3.7.1985 the 3rd of July. Her
    // Title "Dr." stays out of the name, unlike the Name Prefix of a Google file.
    EXPECT_EQ(People(read),
              (std::vector<Person>{
                  {"J\xC3\xBCrgen M\xC3\xBCller", "j@example.de", 25, 12, 1960, ContactGender::Man},
                  {"Hanna Maria Huhn", "", 3, 7, 1985, ContactGender::Woman},
                  {"Otto Ohne", "", 1, 1, 1950, ContactGender::Unknown},
              }));
    EXPECT_EQ(read.counts.noBirthday, 1u);
}

TEST(ContactsCsv, OutlookUndecidableDatesAreReported) {
    const std::string text = "First Name,Middle Name,Last Name,Birthday,E-mail Address\r\n"
                             "Jonas,,Jay,3/7/1985,jonas@example.com\r\n"
                             "Klara,,Kay,4/4/1990,klara@example.com\r\n";
    const ContactsRead read = ReadContactsFile(text, ContactDecoding{});
    // 3/7/1985 may be 3 July or 7 March and 4/4/1990 does not settle it, so Jonas is left out
    // rather than guessed at. Klara's date is the same in both orders and is kept.
    EXPECT_EQ(People(read),
              (std::vector<Person>{{"Klara Kay", "klara@example.com", 4, 4, 1990, ContactGender::Unknown}}));
    EXPECT_EQ(read.counts.undecidableDate, 1u);
    ASSERT_EQ(read.notes.size(), 1u);
    // Matches just the part of the note that names the row, the person and the date, leaving the
    // rest of its wording free.
    EXPECT_NE(read.notes[0].find("row 2 (Jonas Jay): the birthday \"3/7/1985\""), std::string::npos);
}

} // namespace
