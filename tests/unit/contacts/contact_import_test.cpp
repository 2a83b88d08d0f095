// What an import decides: who is listed already, who needs a gender, what
// the preview's Import may do and who is appended.
#include "contacts/contact_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_codecs.h"

namespace {

// Builds a contact in one line; without the last argument it has no address.
Contact Card(const std::u16string& name, int day, int month, int year, ContactGender gender,
             const std::u16string& email = u"") {
    Contact contact;
    contact.name = name;
    contact.day = day;
    contact.month = month;
    contact.year = year;
    contact.gender = gender;
    contact.email = email;
    return contact;
}

constexpr ContactGender kUnknown = ContactGender::Unknown;
constexpr ContactGender kMan = ContactGender::Man;
constexpr ContactGender kWoman = ContactGender::Woman;

// The data file's people: Anna with an address, Bert without one.
CListedPeople Listed() {
    CListedPeople listed;
    CItem anna;
    anna.m_strName = u"Anna Example";
    anna.m_nDay = 7;
    anna.m_nMonth = 3;
    anna.m_nYear = 1985;
    anna.m_strEmail = u"Anna@Example.org";
    listed.Add(anna);
    // The year is not set here, and Bert's card with year 0 has to match him by name and birthday.
    CItem bert;
    bert.m_strName = u"Bert Sample";
    bert.m_nDay = 25;
    bert.m_nMonth = 12;
    listed.Add(bert);
    return listed;
}

// A file of contacts, one of each standing.
std::vector<Contact> Cards() {
    // The tests refer to these contacts by position, so inserting or moving one means changing the
    // expected tables and the row numbers used below.
    return {
        Card(u"Anna E.", 1, 1, 1990, kWoman, u"ANNA@example.ORG"),    // 0 listed: her address, another case
        Card(u"Bert Sample", 25, 12, 0, kUnknown),                    // 1 listed: name and birthday
        Card(u"Bert Sample", 25, 12, 1960, kMan),                     // 2 new: another birthday (a year)
        Card(u"Cora", 2, 2, 2000, kUnknown, u"cora@example.org"),     // 3 new, no gender
        Card(u"Cora Again", 3, 3, 2001, kWoman, u"cora@example.org"), // 4 repeat of 3 by address
        Card(u"Dan;Evil", 4, 4, 1970, kMan),                          // 5 refused: ';' in the name
        Card(u"Eve", 29, 2, 0, kUnknown),                             // 6 new, no gender, no year
    };
}

// Name and gender go into one string, such as "Cora w", so a single comparison checks who is
// added, as what and in which order.
std::vector<std::string> Names(const std::vector<CItem>& people) {
    std::vector<std::string> names;
    for (const CItem& person : people)
        names.push_back(Utf16ToUtf8(person.m_strName) + (person.m_bMale ? " m" : " w"));
    return names;
}

// A row starts out checked exactly when it is new. That includes Cora and Eve, whose gender is
// still unknown.
TEST(ContactImport, StandingsAndFirstChoices) {
    const CContactImport import(Cards(), Listed());
    const struct {
        ImportStanding standing;
        bool checked;
    } expected[] = {
        {ImportStanding::Listed, false}, {ImportStanding::Listed, false}, {ImportStanding::New, true},
        {ImportStanding::New, true},     {ImportStanding::Repeat, false}, {ImportStanding::Refused, false},
        {ImportStanding::New, true},
    };
    // The loop reads expected by row, so a different number of rows has to stop the test here.
    ASSERT_EQ(std::size(expected), import.Rows().size());
    for (size_t row = 0; row < import.Rows().size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(expected[row].standing, import.Rows()[row].standing);
        EXPECT_EQ(expected[row].checked, import.FirstChoice(row).take);
        // The first choice repeats the card's own gender and does not guess one: unknown stays
        // unknown.
        EXPECT_EQ(import.Rows()[row].contact.gender, import.FirstChoice(row).gender);
        // A reason is given for a refused row and for no other.
        EXPECT_EQ(expected[row].standing == ImportStanding::Refused, !import.Rows()[row].refusal.empty());
    }
}

// Each case turns one set of choices into the people to add and four counts. The import itself is
// const and shared by all the cases.
TEST(ContactImport, DecisionsGiveThePeopleAndTheImportButton) {
    const CContactImport import(Cards(), Listed());
    // The choices as the preview opens, one for each row.
    auto first = [&import] {
        std::vector<ImportChoice> choices;
        for (size_t row = 0; row < import.Rows().size(); ++row)
            choices.push_back(import.FirstChoice(row));
        return choices;
    };
    auto all = [&import](bool take, ContactGender gender) {
        return std::vector<ImportChoice>(import.Rows().size(), ImportChoice{take, gender});
    };
    // Takes the choices by value and returns the changed copy, so calls can be nested to alter
    // several rows.
    auto with = [](std::vector<ImportChoice> choices, size_t row, bool take, ContactGender gender) {
        choices[row] = ImportChoice{take, gender};
        return choices;
    };
    // Each of the seven rows lands in exactly one place, so people and the four counts add up to 7
    // in every case. As the preview opens, row 2 is added, rows 0 and 1 are listed, rows 3 and 6
    // lack a gender, and rows 4 and 5 are not taken: 1 + 2 + 2 + 2 + 0. An unchecked row 4 still
    // counts as listed once row 3 is added, and a refused row counts as refused only when it is
    // taken.
    const struct {
        const char* what;
        std::vector<ImportChoice> choices;
        std::vector<std::string> people;
        size_t already, withoutGender, notTaken, refused;
    } cases[] = {
        {"as the preview opens: two still need a gender", first(), {"Bert Sample m"}, 2, 2, 2, 0},
        {"a gender for Cora, Eve unchecked",
         with(with(first(), 3, true, kWoman), 6, false, kUnknown),
         {"Bert Sample m", "Cora w"},
         3, // Cora's second card too
         0,
         2,
         0},
        {"the file's gender wins over the choice",
         with(with(with(first(), 2, true, kWoman), 3, false, kMan), 6, true, kMan),
         {"Bert Sample m", "Eve m"},
         2,
         0,
         3,
         0},
        // The command line's --unknown-gender skip: the repeat of a skipped
        // contact is added, not counted as listed.
        {"everyone taken, unknown skipped",
         all(true, kUnknown),
         {"Bert Sample m", "Cora Again w"},
         2,
         2,
         0,
         1},
        {"everyone taken, unknown women",
         all(true, kWoman),
         {"Bert Sample m", "Cora w", "Eve w"},
         3,
         0,
         0,
         1},
        {"nobody checked", all(false, kMan), {}, 2, 0, 5, 0},
        {"no choices at all: everyone taken, unknown skipped",
         {},
         {"Bert Sample m", "Cora Again w"},
         2,
         2,
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeats are settled here, by who is really added. With everyone taken and unknown
        // skipped, row 3 drops out for want of a gender, so row 4 with the same address is added
        // in its place.
        const ImportOutcome outcome = import.Decide(c.choices);
        EXPECT_EQ(c.people, Names(outcome.people));
        EXPECT_EQ(c.already, outcome.already);
        EXPECT_EQ(c.withoutGender, outcome.withoutGender);
        EXPECT_EQ(c.notTaken, outcome.notTaken);
        ASSERT_EQ(c.refused, outcome.refusals.size());
        if (c.refused) {
            // Row 5 is the one contact that is refused, and the refusal carries its row number.
            EXPECT_EQ(5u, outcome.refusals[0].first);
        }
        // Importing needs at least one person and nobody still waiting for a gender. Refused
        // contacts do not block it: with everyone taken and unknown set to women, three people can
        // be added despite one refusal.
        EXPECT_EQ(!c.people.empty() && c.withoutGender == 0, outcome.CanImport());
    }
}

// The choice supplies only the gender; the rest has to come unchanged from the card, including the
// unknown year as 0 and letters beyond ASCII.
TEST(ContactImport, ThePeopleKeepEveryField) {
    const CContactImport import({Card(u"Zoë", 29, 2, 0, kUnknown, u"zoe@example.org")}, CListedPeople());
    const ImportOutcome outcome = import.Decide({ImportChoice{true, kWoman}});
    ASSERT_EQ(1u, outcome.people.size());
    const CItem& zoe = outcome.people[0];
    EXPECT_EQ(u"Zoë", zoe.m_strName);
    EXPECT_EQ(29, zoe.m_nDay);
    EXPECT_EQ(2, zoe.m_nMonth);
    EXPECT_EQ(0, zoe.m_nYear);
    EXPECT_FALSE(zoe.m_bMale);
    EXPECT_EQ(u"zoe@example.org", zoe.m_strEmail);
}

// Importing the people of a first run into the list must leave nothing to add in a second.
TEST(ContactImport, TheSameFileTwiceAddsNobody) {
    std::vector<Contact> cards = Cards();
    const CContactImport first(cards, Listed());
    // Choosing a gender for everyone leaves nobody waiting, so rows 2, 3 and 6 are added here; row
    // 4 repeats row 3.
    const ImportOutcome added =
        first.Decide(std::vector<ImportChoice>(cards.size(), ImportChoice{true, kMan}));
    CListedPeople listed = Listed();
    for (const CItem& person : added.people)
        listed.Add(person);
    const CContactImport second(cards, listed);
    for (size_t row = 0; row < second.Rows().size(); ++row) {
        SCOPED_TRACE(row);
        if (row == 5) continue; // refused: never listed
        // Any standing but new will do. Rows 3 and 4 are now found by their address, rows 2 and 6
        // by name and birthday, with Eve's unknown year matching itself.
        EXPECT_NE(ImportStanding::New, second.Rows()[row].standing);
        EXPECT_FALSE(second.FirstChoice(row).take);
    }
    const ImportOutcome again =
        second.Decide(std::vector<ImportChoice>(cards.size(), ImportChoice{true, kMan}));
    // Even with every row taken again nobody is left to add, and an empty result cannot be
    // imported.
    EXPECT_TRUE(again.people.empty());
    EXPECT_FALSE(again.CanImport());
}

// The four counts stand in the order in which the sentence names them. A count of 0 drops its
// part, and four zeros give an empty text instead of a bare "Left out".
TEST(ContactImport, LeftOutNamesTheReasonsThatOccur) {
    const struct {
        ContactCounts counts;
        const char16_t* text;
    } cases[] = {
        {{0, 0, 0, 0}, u""},
        {{2, 0, 0, 0}, u"Left out: 2 without a birthday."},
        {{1, 1, 1, 3},
         u"Left out: 1 without a birthday, 1 with a birthday in words, 1 with a date whose day and month "
         u"cannot be told apart, 3 not readable."},
        {{0, 0, 4, 0}, u"Left out: 4 with a date whose day and month cannot be told apart."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, LeftOutText(c.counts));
}

TEST(ContactImport, PreviewTexts) {
    // The first argument is the contact's own gender and the second the choice. The contact's own
    // wins, and "(chosen)" marks a gender that came from the choice alone.
    EXPECT_EQ(u"man", GenderText(kMan, kWoman));
    EXPECT_EQ(u"woman", GenderText(kWoman, kUnknown));
    EXPECT_EQ(u"man (chosen)", GenderText(kUnknown, kMan));
    EXPECT_EQ(u"woman (chosen)", GenderText(kUnknown, kWoman));
    EXPECT_EQ(u"? choose", GenderText(kUnknown, kUnknown));

    const CContactImport import(Cards(), Listed());
    // Row 5 has no fixed text, because its standing is put together with the refusal's reason. The
    // null pointer sends it to the other comparison below.
    const char16_t* standings[] = {u"already listed",    u"already listed", u"new", u"new",
                                   u"twice in the file", nullptr,           u"new"};
    for (size_t row = 0; row < import.Rows().size(); ++row) {
        SCOPED_TRACE(row);
        if (standings[row])
            EXPECT_EQ(standings[row], StandingText(import.Rows()[row]));
        else
            EXPECT_EQ(u"cannot be added: " + import.Rows()[row].refusal, StandingText(import.Rows()[row]));
    }

    // A missing gender comes before everything else: with 3 people ready and 1 waiting, the text
    // names only the one. The wording follows the number, as in "1 person" and "2 people", or
    // "contact needs" and "contacts need".
    const struct {
        size_t people, withoutGender, refused;
        const char16_t* text;
    } cases[] = {
        {2, 0, 0, u"Import adds 2 people."},
        {1, 0, 0, u"Import adds 1 person."},
        {0, 0, 0, u"Nobody to import: check the contacts to add."},
        {3, 1, 0,
         u"1 checked contact needs man or woman: select and press Man or Woman, or set everyone unknown at "
         u"once."},
        {0, 2, 1,
         u"2 checked contacts need man or woman: select and press Man or Woman, or set everyone unknown at "
         u"once. 1 checked cannot be added."},
    };
    for (const auto& c : cases) {
        ImportOutcome outcome;
        // The outcome is built by hand from blank entries, since the expected texts depend on how
        // many people and refusals there are, not on who they are.
        outcome.people.resize(c.people);
        outcome.withoutGender = c.withoutGender;
        outcome.refusals.resize(c.refused);
        EXPECT_EQ(c.text, OutcomeText(outcome));
    }
}

} // namespace
