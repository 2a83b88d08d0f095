#pragma once
// What the contacts fuzz targets share: people made from the fuzzer's bytes
// that a contacts file can hold, the checks every read contact must pass,
// and the comparison of people written and read back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact.h"
#include "contacts/contact_date.h"
#include "contacts/contact_draft.h"
#include "data/text_codecs.h"
#include "fuzz_support.h"

// Takes bytes from the front of the input, zeros once it is used up.
class CFuzzBytes {
  public:
    CFuzzBytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // A piece of at most most bytes, its length from the input.
    std::string_view Piece(size_t most) {
        const size_t length = std::min<size_t>(Byte() % (most + 1), m_size - std::min(m_at, m_size));
        const std::string_view piece(reinterpret_cast<const char*>(m_data) + std::min(m_at, m_size), length);
        m_at += length;
        return piece;
    }
    bool Empty() const { return m_at >= m_size; }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A text a name or address can be: control characters and ";" made "x",
// spaces collapsed (as the readers do).
inline std::u16string FuzzText(std::string_view bytes) {
    std::u16string text;
    DecodeUtf8(bytes, text);
    for (char16_t& c : text) {
        if (c < 0x20 || c == 0x7F || c == u';') c = u'x';
    }
    return CollapseSpaces(text);
}

// A person a contacts file can hold: a name, a date that exists (year 0 or
// 1900-2099, so never Apple's 1604), a gender and maybe an address.
inline Contact FuzzPerson(CFuzzBytes& in, bool withYear, bool withGender) {
    Contact person;
    person.name = FuzzText(in.Piece(40));
    if (person.name.empty()) person.name = u"x";
    const uint8_t address = in.Byte();
    if (address % 3 != 0) person.email = FuzzText(in.Piece(30)) + u"@example.org";
    person.month = in.Byte() % 12 + 1;
    person.year = withYear || in.Byte() % 4 != 0 ? 1900 + (in.Byte() % 200) : 0;
    BirthDate date{1, person.month, person.year};
    const int days = 31;
    person.day = in.Byte() % days + 1;
    for (date.day = person.day; !IsBirthDate(date); date.day = --person.day) {
    }
    if (withGender) person.gender = static_cast<ContactGender>(in.Byte() % 3);
    return person;
}

inline std::string ShownPerson(const Contact& c) {
    return Shown(c.name) + " <" + Shown(c.email) + "> " + std::to_string(c.day) + "." +
           std::to_string(c.month) + "." + std::to_string(c.year) + " g" +
           std::to_string(static_cast<int>(c.gender));
}

inline bool SamePerson(const Contact& a, const Contact& b) {
    return a.name == b.name && a.email == b.email && a.day == b.day && a.month == b.month &&
           a.year == b.year && a.gender == b.gender;
}

// What holds of every contact any reader gives, whatever the input.
inline void CheckRead(const ContactsRead& read, std::string_view file) {
    auto shown = [&] { return Shown(Utf8ToUtf16(file)); };
    if (!read.problem.empty()) FUZZ_CHECK(read.contacts.empty(), "people with a problem: " + shown());
    for (const Contact& c : read.contacts) {
        FUZZ_CHECK(IsBirthDate(BirthDate{c.day, c.month, c.year}), "not a date: " + ShownPerson(c));
        FUZZ_CHECK(!c.name.empty() && CollapseSpaces(c.name) == c.name,
                   "a name not as kept: " + ShownPerson(c));
        FUZZ_CHECK(CollapseSpaces(c.email) == c.email, "an address not as kept: " + ShownPerson(c));
        for (const std::u16string* text : {&c.name, &c.email}) {
            for (char16_t ch : *text)
                FUZZ_CHECK(ch >= 0x20 && ch != 0x7F && ch != u';',
                           "a character the file cannot hold: " + ShownPerson(c));
        }
    }
}

inline std::string ShownPeople(const std::vector<Contact>& written, const ContactsRead& read,
                               const std::string& file) {
    std::string detail = "written:";
    for (const Contact& c : written)
        detail += "\n  " + ShownPerson(c);
    detail += "\nread:";
    for (const Contact& c : read.contacts)
        detail += "\n  " + ShownPerson(c);
    for (const std::string& note : read.notes)
        detail += "\nnote: " + note;
    return detail + "\nfile:\n" + file + "\nproblem: " + read.problem;
}

inline void CheckSamePeople(const std::vector<Contact>& written, const ContactsRead& read,
                            const std::string& file) {
    FUZZ_CHECK(read.contacts.size() == written.size(), ShownPeople(written, read, file));
    for (size_t i = 0; i < written.size(); ++i)
        FUZZ_CHECK(SamePerson(written[i], read.contacts[i]), ShownPeople(written, read, file));
}
