// Fuzz target: the CSV readers (Google Contacts, Outlook). On any bytes they
// must end without a crash or a hang, and every contact they give must have
// a date that exists and a name and address the data file can hold. On
// people written as a Google export (today's header or the older one with
// Gender; ISO birthdays with and without a year; several addresses, the
// primary one marked, values joined by " ::: "; notes with commas, quotes
// and line breaks) or an Outlook export (day-first or month-first short
// dates, decided by one date in the file), each field quoted at random, the
// people read back must be the people written.
//
// Input: byte 0 even: the rest is a file; odd: the rest chooses people and
// how they are written.

#include <cstdint>
#include <string>
#include <vector>

#include "contact_people.h"
#include "contacts/contacts_file.h"

namespace {

std::string Two(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

class CCsvWriter {
  public:
    CCsvWriter(CFuzzBytes& in, std::string lineEnd) : m_in(in), m_lineEnd(std::move(lineEnd)) {}

    void Record(const std::vector<std::string>& fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) m_text += ',';
            const std::string& field = fields[i];
            const bool must = field.find_first_of(",\"\r\n") != std::string::npos;
            if (!must && m_in.Byte() % 2 == 0) {
                m_text += field;
                continue;
            }
            m_text += '"';
            for (char c : field) {
                if (c == '"') m_text += '"';
                m_text += c;
            }
            m_text += '"';
        }
        m_text += m_lineEnd;
    }
    const std::string& Text() const { return m_text; }

  private:
    CFuzzBytes& m_in;
    std::string m_lineEnd;
    std::string m_text;
};

// Names and addresses without ":" so that no " ::: " can come of them.
void NoColons(Contact& person) {
    for (std::u16string* text : {&person.name, &person.email}) {
        for (char16_t& c : *text) {
            if (c == u':') c = u'x';
        }
    }
}

std::pair<std::string, std::string> SplitName(const std::u16string& name) {
    const std::string text = Utf16ToUtf8(name);
    const size_t space = text.find(' ');
    if (space == std::string::npos) return {text, ""};
    return {text.substr(0, space), text.substr(space + 1)};
}

std::string Note(CFuzzBytes& in) {
    std::string note(in.Piece(20));
    // ASCII, so that the file stays UTF-8; NUL bytes become quotes.
    for (char& c : note) {
        if (c == 0) c = '"';
        if (static_cast<unsigned char>(c) >= 0x80) c = 'x';
    }
    return note + "\r\n, \"x\"";
}

std::string WriteGoogle(std::vector<Contact>& people, CFuzzBytes& in, const std::string& lineEnd) {
    const bool older = in.Byte() % 2;
    CCsvWriter csv(in, lineEnd);
    if (older)
        csv.Record({"Name", "Given Name", "Additional Name", "Family Name", "Birthday", "Gender", "Notes",
                    "Group Membership", "E-mail 1 - Type", "E-mail 1 - Value", "E-mail 2 - Type",
                    "E-mail 2 - Value"});
    else
        csv.Record({"First Name", "Middle Name", "Last Name", "Birthday", "Notes", "Labels",
                    "E-mail 1 - Label", "E-mail 1 - Value", "E-mail 2 - Label", "E-mail 2 - Value"});
    for (Contact& person : people) {
        if (!older) person.gender = ContactGender::Unknown;
        const auto [given, family] = SplitName(person.name);
        const std::string birthday = (person.year ? std::to_string(person.year) : std::string("-")) + "-" +
                                     Two(person.month) + "-" + Two(person.day);
        std::string mail1, type1, mail2, type2;
        const std::string email = Utf16ToUtf8(person.email);
        switch (email.empty() ? 3 : in.Byte() % 3) {
        case 0: // the first, with another joined to it
            mail1 = email + " ::: other@example.net";
            type1 = "Home";
            break;
        case 1: // the second, marked primary
            mail1 = "other@example.net";
            mail2 = email;
            type2 = "* Work";
            break;
        case 2: // the first, marked primary, before another
            mail1 = email;
            type1 = "* Home";
            mail2 = "other@example.net";
            break;
        default:
            break;
        }
        if (older) {
            const std::string gender = person.gender == ContactGender::Man     ? "male"
                                       : person.gender == ContactGender::Woman ? "female"
                                                                               : "";
            csv.Record({Utf16ToUtf8(person.name), given, "", family, birthday, gender, Note(in),
                        "* myContacts", type1, mail1, type2, mail2});
        } else {
            csv.Record({given, "", family, birthday, Note(in), "* myContacts", type1, mail1, type2, mail2});
        }
    }
    return csv.Text();
}

std::string WriteOutlook(std::vector<Contact>& people, CFuzzBytes& in, const std::string& lineEnd) {
    const bool dayFirst = in.Byte() % 2;
    const bool padded = in.Byte() % 2;
    const char separator = dayFirst ? '.' : '/';
    // One date that decides the order for all.
    Contact decider;
    decider.name = u"Decider";
    decider.day = 25;
    decider.month = 12;
    decider.year = 1960;
    people.insert(people.begin(), decider);
    CCsvWriter csv(in, lineEnd);
    csv.Record({"First Name", "Middle Name", "Last Name", "Gender", "Birthday", "E-mail Address", "Notes"});
    for (const Contact& person : people) {
        const auto [first, last] = SplitName(person.name);
        auto number = [&](int n) { return padded ? Two(n) : std::to_string(n); };
        const std::string date = dayFirst ? number(person.day) + separator + number(person.month)
                                          : number(person.month) + separator + number(person.day);
        const std::string gender = person.gender == ContactGender::Man     ? "Male"
                                   : person.gender == ContactGender::Woman ? "Female"
                                                                           : "Unspecified";
        csv.Record({first, "", last, gender, date + separator + std::to_string(person.year),
                    Utf16ToUtf8(person.email), Note(in)});
    }
    return csv.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    ContactDecoding decoding;
    decoding.ansi = DecodeWindows1252;
    if (data[0] % 2 == 0) {
        const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
        CheckRead(ReadContactsFile(bytes, decoding), bytes);
        return 0;
    }
    CFuzzBytes in(data + 1, size - 1);
    const std::string lineEnd = in.Byte() % 2 ? "\r\n" : "\n";
    const bool outlook = in.Byte() % 2;
    const bool mark = in.Byte() % 2;
    std::vector<Contact> people;
    for (int count = 1 + in.Byte() % 5; count > 0; --count) {
        Contact person = FuzzPerson(in, outlook, true);
        NoColons(person);
        people.push_back(person);
    }
    const std::string file = (mark ? "\xEF\xBB\xBF" : "") +
                             (outlook ? WriteOutlook(people, in, lineEnd) : WriteGoogle(people, in, lineEnd));
    const ContactsRead read = ReadContactsFile(file, decoding);
    CheckRead(read, file);
    CheckSamePeople(people, read, file);
    return 0;
}
