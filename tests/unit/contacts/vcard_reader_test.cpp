/*
 * Feeds vCard bytes to ReadContactsFile and checks which cards become contacts, with what name,
 * address, gender and birthday, and how the rest are counted and explained. The larger tests loop
 * over tables: Card wraps a row's property lines in BEGIN, VERSION and END, Read supplies the
 * fixed decoders of TestDecoding, and the result is compared under a SCOPED_TRACE that names the
 * row. A card needs both a usable name and a usable birthday to become a contact, so a test about
 * one of them has to supply the other. Problems of the whole file go to problem, those of a single
 * card to counts and notes.
 */
#include "contacts/contacts_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_codecs.h"
#include "unit/data/utf16_bytes.h"

namespace {

// The platform's character sets in these tests: one made-up name whose
// bytes 0xC0 and up are Cyrillic letters.
ContactDecoding TestDecoding() {
    ContactDecoding decoding;
    decoding.charset = [](std::string_view name) -> DecodeIntoFn {
        // A null decoder means the character set is not known. The ISO-8859-1 row passes although
        // this lookup does not offer that name, so the reader must decode it by itself.
        if (name != "x-cyrillic") return nullptr;
        return [](std::string_view bytes, std::u16string& out) {
            // The buffer may still hold an earlier text; the decoder replaces it rather than
            // adding to it.
            out.clear();
            for (char c : bytes) {
                // Where char is signed, 0xC0 would be negative, compare as less than 0xC0 and miss
                // the Cyrillic range.
                const auto b = static_cast<unsigned char>(c);
                // 0xC0 becomes U+0410 (А), 0xC1 becomes U+0411 (Б), and so on up to 0xFF, U+044F
                // (я). Lower bytes keep their value as the code point.
                out += static_cast<char16_t>(b < 0xC0 ? b : 0x0410 + (b - 0xC0));
            }
        };
    };
    // Used for text that names no character set and is not valid UTF-8, such as Ren\xE9 \x80,
    // which becomes "René €".
    decoding.ansi = DecodeWindows1252;
    return decoding;
}

ContactsRead Read(const std::string& bytes) {
    return ReadContactsFile(bytes, TestDecoding());
}

// The lines must bring their own final line end, or END:VCARD would be glued to the last property
// and the card would not close.
std::string Card(const std::string& lines, const std::string& version = "3.0") {
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + lines + "END:VCARD\r\n";
}

std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

// A missing year comes out as 0, whether written as --0307, marked by X-APPLE-OMIT-YEAR or given
// as 1604 without that parameter. 29 February is accepted without a year, but 1985-02-29 is
// unreadable because 1985 has no such day. Words count as a text birthday even without VALUE=text,
// while incomplete or unpadded dates such as 1985-03 and 1985-3-7 count as unreadable.
TEST(VCardBirthday, EveryFormSeenInTheWild) {
    // Date means the card becomes a contact; the other three each stand for one counter that must
    // rise to 1.
    enum Kind { Date, NoBirthday, Text, Unreadable };
    struct Row {
        const char* line;
        Kind kind;
        int day, month, year;
    } rows[] = {
        {"BDAY:1985-03-07", Date, 7, 3, 1985},
        {"BDAY:19850307", Date, 7, 3, 1985},
        {"BDAY;VALUE=DATE:1985-03-07", Date, 7, 3, 1985},
        // A date-time: its date as written, never moved by the time zone.
        {"BDAY:1985-03-07T23:30:00-05:00", Date, 7, 3, 1985},
        {"BDAY:19850307T013000Z", Date, 7, 3, 1985},
        {"BDAY:--0307", Date, 7, 3, 0},
        {"BDAY:--03-07", Date, 7, 3, 0},
        {"BDAY;X-APPLE-OMIT-YEAR=1604:1604-03-07", Date, 7, 3, 0},
        {"BDAY;X-APPLE-OMIT-YEAR=1900:1900-03-07", Date, 7, 3, 0},
        {"BDAY:1604-03-07", Date, 7, 3, 0},
        {"BDAY:1988-02-29", Date, 29, 2, 1988},
        {"BDAY:--0229", Date, 29, 2, 0},
        {"BDAY;X-APPLE-OMIT-YEAR=1604:1604-02-29", Date, 29, 2, 0},
        {"BDAY;VALUE=text:circa 1800", Text, 0, 0, 0},
        {"BDAY;VALUE=TEXT:in spring", Text, 0, 0, 0},
        {"BDAY:in spring", Text, 0, 0, 0},
        {"BDAY:", NoBirthday, 0, 0, 0},
        {"NOTE:no birthday", NoBirthday, 0, 0, 0},
        {"BDAY:1985-02-29", Unreadable, 0, 0, 0},
        {"BDAY:1985-13-01", Unreadable, 0, 0, 0},
        {"BDAY:1985-04-31", Unreadable, 0, 0, 0},
        {"BDAY:1985-3-7", Unreadable, 0, 0, 0},
        {"BDAY:---07", Unreadable, 0, 0, 0},
        {"BDAY:1985-03", Unreadable, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const ContactsRead read =
            Read(Card(std::string("FN:Anna Example\r\nGENDER:F\r\n") + row.line + "\r\n", "4.0"));
        EXPECT_EQ(read.problem, "");
        const ContactCounts& c = read.counts;
        // The counters are checked for 0 as well as 1, so a card counted under two reasons fails
        // the test.
        EXPECT_EQ(c.noBirthday, row.kind == NoBirthday ? 1u : 0u);
        EXPECT_EQ(c.textBirthday, row.kind == Text ? 1u : 0u);
        EXPECT_EQ(c.unreadable, row.kind == Unreadable ? 1u : 0u);
        // The accepted forms put the month before the day, so unlike in a CSV file there is no
        // order to work out.
        EXPECT_EQ(c.undecidableDate, 0u);
        // Stops the test on a wrong size, before contacts[0] is read below.
        ASSERT_EQ(read.contacts.size(), row.kind == Date ? 1u : 0u);
        if (row.kind != Date) continue;
        EXPECT_EQ(read.contacts[0].day, row.day);
        EXPECT_EQ(read.contacts[0].month, row.month);
        EXPECT_EQ(read.contacts[0].year, row.year);
    }
}

// FN is used wherever it stands, and N steps in when FN is missing or empty. N is stored as
// family, given, middle, prefix, suffix but put together as spoken: Example;Anna;Maria;Dr.;Jr.
// becomes "Dr. Anna Maria Example Jr.". A comma list within one part turns into separate words.
TEST(VCardCards, NamesAddressesAndGenders) {
    struct Row {
        const char* what;
        // A line that starts with a space or tab continues the one before, and just that one
        // character is dropped: "Anna Ex" and " ample" join to "Anna Example", while a tab
        // followed by a space leaves the space in place.
        std::string lines;
        const char* version;
        // An empty name means the card must be left out, as with Ex\;ample, whose unescaped name
        // would hold a semicolon. For the email, the first address is used unless another is
        // marked as preferred; with numbered PREF the lowest wins, so 3, 1, 2 picks the second.
        std::u16string name, email;
        // Taken from the part of GENDER before the semicolon: "F;she" is Woman, while O or an
        // empty part gives Unknown.
        ContactGender gender;
    } rows[] = {
        {"FN before N", "N:Other;Name;;;\r\nFN:Anna Example\r\n", "3.0", u"Anna Example", u"",
         ContactGender::Unknown},
        {"N in spoken order", "N:Example;Anna;Maria;Dr.;Jr.\r\n", "3.0", u"Dr. Anna Maria Example Jr.", u"",
         ContactGender::Unknown},
        {"N with lists", "N:Example;Anna,Maria;;;\r\n", "3.0", u"Anna Maria Example", u"",
         ContactGender::Unknown},
        {"an empty FN falls back to N", "FN:\r\nN:Example;Anna\r\n", "3.0", u"Anna Example", u"",
         ContactGender::Unknown},
        {"escapes", "FN:Example\\, Anna \\\\ Co\r\n", "3.0", u"Example, Anna \\ Co", u"",
         ContactGender::Unknown},
        {"an escaped line break becomes a space", "FN:Anna\\nExample\r\n", "3.0", u"Anna Example", u"",
         ContactGender::Unknown},
        {"escaped semicolon in N", "N:Ex\\;ample;Anna;;;\r\n", "3.0", u"", u"", ContactGender::Unknown},
        {"folded with a space", "FN:Anna Ex\r\n ample\r\n", "3.0", u"Anna Example", u"",
         ContactGender::Unknown},
        {"folded with a tab", "FN:Anna\r\n\t Example\r\n", "3.0", u"Anna Example", u"",
         ContactGender::Unknown},
        {"folded in the name", "F\r\n N:Anna Example\r\n", "3.0", u"Anna Example", u"",
         ContactGender::Unknown},
        {"folded values kept while later lines fold",
         "FN:Anna Ex\r\n ample\r\nNOTE:x\r\n y\r\nEMAIL:a1@example.org\r\nEMAIL:a\r\n "
         "2@example.org\r\nNOTE:z\r\n "
         "w\r\nEMAIL;PREF=1:p\r\n ref@example.org\r\nNOTE:q\r\n r\r\nEMAIL:a3@example.org\r\nEMAIL:a\r\n "
         "4\r\n",
         "4.0", u"Anna Example", u"pref@example.org", ContactGender::Unknown},
        {"the first address", "FN:A\r\nEMAIL:one@example.org\r\nEMAIL:two@example.org\r\n", "3.0", u"A",
         u"one@example.org", ContactGender::Unknown},
        {"TYPE=pref",
         "FN:A\r\nEMAIL;TYPE=INTERNET:one@example.org\r\nEMAIL;TYPE=INTERNET,pref:two@example.org\r\n", "3.0",
         u"A", u"two@example.org", ContactGender::Unknown},
        {"type=pref as its own parameter, grouped",
         "FN:A\r\nitem1.EMAIL;type=INTERNET:one@example.org\r\nitem2.EMAIL;type=INTERNET;type=pref:two@"
         "example.org\r\n",
         "3.0", u"A", u"two@example.org", ContactGender::Unknown},
        {"TYPE in quotes", "FN:A\r\nEMAIL:one@example.org\r\nEMAIL;TYPE=\"work,pref\":two@example.org\r\n",
         "4.0", u"A", u"two@example.org", ContactGender::Unknown},
        {"the lowest PREF",
         "FN:A\r\nEMAIL;PREF=3:three@example.org\r\nEMAIL;PREF=1:one@example.org\r\nEMAIL;PREF=2:two@example."
         "org\r\n",
         "4.0", u"A", u"one@example.org", ContactGender::Unknown},
        {"2.1's bare PREF",
         "FN:A\r\nEMAIL;INTERNET:one@example.org\r\nEMAIL;PREF;INTERNET:two@example.org\r\n", "2.1", u"A",
         u"two@example.org", ContactGender::Unknown},
        {"GENDER M", "FN:A\r\nGENDER:M\r\n", "4.0", u"A", u"", ContactGender::Man},
        {"GENDER F with identity", "FN:A\r\nGENDER:F;she\r\n", "4.0", u"A", u"", ContactGender::Woman},
        {"GENDER O", "FN:A\r\nGENDER:O\r\n", "4.0", u"A", u"", ContactGender::Unknown},
        {"GENDER empty sex", "FN:A\r\nGENDER:;it\r\n", "4.0", u"A", u"", ContactGender::Unknown},
        {"lower-case names", "fn:Anna\r\nemail;type=pref:a@example.org\r\n", "3.0", u"Anna", u"a@example.org",
         ContactGender::Unknown},
        {"an agent's card is not the person's",
         "AGENT:\r\nBEGIN:VCARD\r\nFN:Agent\r\nEMAIL:agent@example.org\r\nEND:VCARD\r\nFN:Anna\r\n", "2.1",
         u"Anna", u"", ContactGender::Unknown},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The birthday is added last. In the agent row it therefore follows the inner END:VCARD,
        // so the row passes only if that line closes the agent's card and not Anna's.
        const ContactsRead read = Read(Card(row.lines + "BDAY:1985-03-07\r\n", row.version));
        if (row.name.empty()) {
            EXPECT_TRUE(read.contacts.empty());
            EXPECT_EQ(read.counts.unreadable, 1u);
            continue;
        }
        // On failure this shows the reader's own reason for leaving the card out.
        ASSERT_EQ(read.contacts.size(), 1u) << (read.notes.empty() ? "" : read.notes[0]);
        EXPECT_EQ(Utf8(read.contacts[0].name), Utf8(row.name));
        EXPECT_EQ(Utf8(read.contacts[0].email), Utf8(row.email));
        EXPECT_EQ(read.contacts[0].gender, row.gender);
    }
}

TEST(VCardCards, LineEndsAndManyCards) {
    // The extra line end puts a blank line between the cards, which must not disturb the second
    // one.
    const std::string two =
        Card("FN:Anna\r\nBDAY:1985-03-07\r\n") + "\r\n" + Card("FN:Bert\r\nBDAY:--12-25\r\n");
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        std::string text;
        // Each LF is replaced by the line end under test and each CR is dropped, so CRLF turns
        // into exactly one new line end and not two.
        for (char c : two) {
            if (c == '\n')
                text += end;
            else if (c != '\r')
                text += c;
        }
        const ContactsRead read = Read(text);
        ASSERT_EQ(read.contacts.size(), 2u);
        EXPECT_EQ(Utf8(read.contacts[1].name), "Bert");
        EXPECT_EQ(read.contacts[1].month, 12);
    }
    // The last card without its END, and no final line end.
    const ContactsRead cut =
        Read(Card("FN:Anna\r\nBDAY:1985-03-07\r\n") + "BEGIN:VCARD\r\nFN:Bert\r\nBDAY:--12-25");
    // A file cut short loses its unfinished card but keeps the complete one before it.
    EXPECT_EQ(cut.contacts.size(), 1u);
    EXPECT_EQ(cut.counts.unreadable, 1u);
    ASSERT_EQ(cut.notes.size(), 1u);
    // Cards are numbered from 1. Bert's name is missing from the note although his FN line is
    // there.
    EXPECT_EQ(cut.notes[0], "card 2: the file ends before its END:VCARD");
}

// Escapes must become bytes, and soft line breaks must be joined, before the character set is
// applied: in J=C3= followed by =BCrgen the two bytes of ü stand on different lines. In a=3db=zz,
// =3d is an equals sign, while =zz is no valid escape and stays as written.
TEST(VCardCards, QuotedPrintableAndCharacterSets) {
    struct Row {
        const char* what;
        // The whole file, including a byte order mark where there is one. A hex escape in a
        // literal swallows the hex digits after it, so a byte followed by a letter from a to f
        // needs the literal split.
        std::string bytes;
        std::u16string name;
    } rows[] = {
        {"2.1 quoted-printable in windows-1252",
         Card("FN;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:J=FCrgen M=FCller\r\n", "2.1"),
         u"Jürgen Müller"},
        {"a soft line break without a fold",
         Card("FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen =\r\nM=C3=BCller\r\n", "2.1"),
         u"Jürgen Müller"},
        {"a soft line break cutting an escape",
         Card("FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:J=C3=\r\n=BCrgen\r\n", "2.1"), u"Jürgen"},
        {"2.1's bare QUOTED-PRINTABLE", Card("FN;QUOTED-PRINTABLE:Anna=20Example\r\n", "2.1"),
         u"Anna Example"},
        {"lower-case hex and a stray =", Card("FN;ENCODING=QUOTED-PRINTABLE:a=3db=zz\r\n", "2.1"), u"a=b=zz"},
        {"a character set of the platform", Card("FN;CHARSET=x-cyrillic:\xC0\xC1\r\n", "2.1"), u"АБ"},
        {"ISO-8859-1 by the program", Card("FN;CHARSET=ISO-8859-1:Ren\xE9\r\n", "2.1"), u"René"},
        {"UTF-8 without a charset", Card("FN:Ren\xC3\xA9\r\n", "3.0"), u"René"},
        {"ANSI where the bytes are not UTF-8", Card("FN:Ren\xE9 \x80\r\n", "2.1"), u"René €"},
        {"a UTF-8 mark", "\xEF\xBB\xBF" + Card("FN:Ren\xC3\xA9\r\n", "3.0"), u"René"},
        {"UTF-16 LE with a mark",
         "\xFF\xFE" +
             Utf16Bytes(u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:René 😀\r\nBDAY:1985-03-07\r\nEND:VCARD\r\n",
                        false),
         u"René 😀"},
        {"UTF-16 BE with a mark",
         "\xFE\xFF" +
             Utf16Bytes(u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:René\r\nBDAY:1985-03-07\r\nEND:VCARD\r\n", true),
         u"René"},
        // In a Unicode file only bytes an encoding stood for are in CHARSET.
        {"CHARSET in a UTF-16 file",
         "\xFF\xFE" + Utf16Bytes(u"BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=Windows-1252:René\r\n"
                                 u"BDAY:1985-03-07\r\nEND:VCARD\r\n",
                                 false),
         u"René"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A copy, because the birthday is inserted just before END:VCARD. In UTF-16 a zero byte
        // sits between the letters, so neither search text is found and those rows stay unchanged.
        std::string bytes = row.bytes;
        // The UTF-16 rows have theirs.
        if (bytes.find("BDAY") == std::string::npos && bytes.find("END:VCARD") != std::string::npos)
            bytes.insert(bytes.find("END:VCARD"), "BDAY:1985-03-07\r\n");
        const ContactsRead read = Read(bytes);
        // Without a note the message falls back to problem, which tells a file that was not
        // recognised from a card that was left out.
        ASSERT_EQ(read.contacts.size(), 1u) << (read.notes.empty() ? read.problem : read.notes[0]);
        EXPECT_EQ(Utf8(read.contacts[0].name), Utf8(row.name));
    }
}

// A note starts with the card's number and, where a name could be read, that name in brackets. The
// checks see unescaped text: Anna\; Example is reported as "Anna; Example".
TEST(VCardCards, LeftOutWithAReason) {
    struct Row {
        const char* what;
        std::string lines;
        // The full text of the note, so a change to the reader's wording has to be repeated here.
        const char* note;
    } rows[] = {
        {"no name", "EMAIL:a@example.org\r\nBDAY:1985-03-07\r\n", "card 1: no name"},
        {"a semicolon in the name", "FN:Anna\\; Example\r\nBDAY:1985-03-07\r\n",
         "card 1 (Anna; Example): the name holds a \";\" or a control character"},
        {"a control character in the address", "FN:Anna\r\nEMAIL:a\x01@example.org\r\nBDAY:1985-03-07\r\n",
         "card 1 (Anna): the address \"a\x01@example.org\" holds a \";\" or a control character"},
        {"a text birthday", "FN:Anna\r\nBDAY;VALUE=text:spring\r\n",
         "card 1 (Anna): the birthday \"spring\" is not a date"},
        {"a date that does not exist", "FN:Anna\r\nBDAY:1985-02-30\r\n",
         "card 1 (Anna): the birthday \"1985-02-30\" is not a date that exists"},
        {"an unknown character set", "FN;CHARSET=x-unknown:Anna\r\nBDAY:1985-03-07\r\n",
         "card 1: the character set \"x-unknown\" is not known here"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ContactsRead read = Read(Card(row.lines));
        EXPECT_TRUE(read.contacts.empty());
        // One card gives one note, even though it is left out for good; the check also guards
        // notes[0].
        ASSERT_EQ(read.notes.size(), 1u);
        EXPECT_EQ(read.notes[0], row.note);
    }
}

TEST(ContactsFile, AnythingElseIsNotAContactsFile) {
    // The elements are spelled out as std::string because a braced list in a range-based for needs
    // a single element type.
    for (const std::string& bytes :
         {std::string(), std::string("hello\r\nworld\r\n"), std::string("\xFF\xFE"),
          std::string("Name,Phone\r\nAnna,123\r\n"), std::string("1=Anna Example;07.03.1985;0;;\r\n")}) {
        SCOPED_TRACE(bytes);
        const ContactsRead read = Read(bytes);
        // A file of the wrong kind has to set problem, whereas one with some bad entries leaves it
        // empty and explains them in notes. The wording is left open here.
        EXPECT_NE(read.problem, "");
        EXPECT_TRUE(read.contacts.empty());
    }
    // Blank lines before the first card are fine.
    EXPECT_EQ(Read("\r\n\r\n" + Card("FN:A\r\nBDAY:--0101\r\n")).contacts.size(), 1u);
}

} // namespace
