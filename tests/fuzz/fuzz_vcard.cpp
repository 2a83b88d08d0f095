// Fuzz target: the vCard reader. On any bytes it must end without a crash
// or a hang, and every contact it gives must have a date that exists and a
// name and address the data file can hold. On people written as vCards by
// the writer below (2.1 with quoted-printable and soft line breaks, 3.0 or
// 4.0 with folded lines and escapes; every BDAY form; the preferred address
// among others; UTF-8 with or without a mark, UTF-16 either way round), the
// people read back must be the people written.
//
// Input: byte 0 even: the rest is a file; odd: the rest chooses people and
// how they are written.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "contact_people.h"
#include "contacts/contacts_file.h"
#include "utf16_bytes.h"

namespace {

std::string Two(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string Four(int n) {
    return Two(n / 100) + Two(n % 100);
}

std::string Escaped(const std::u16string& text) {
    std::string out;
    for (char c : Utf16ToUtf8(text)) {
        if (c == '\\' || c == ',' || c == ';') out += '\\';
        out += c;
    }
    return out;
}

// Quoted-printable with a soft line break every width encoded bytes.
std::string QuotedPrintable(const std::string& bytes, size_t width, const std::string& lineEnd) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    size_t column = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        std::string piece = b >= 0x21 && b <= 0x7E && b != '=' ? std::string(1, c)
                                                               : std::string{'=', hex[b >> 4], hex[b & 0xF]};
        if (column + piece.size() > width) {
            out += "=" + lineEnd;
            column = 0;
        }
        out += piece;
        column += piece.size();
    }
    return out;
}

// A content line folded after every width bytes, or at the end of the
// character there (3.0 and 4.0).
std::string Folded(const std::string& line, size_t width, const std::string& lineEnd, char blank) {
    std::string out;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = std::min(at + width, line.size());
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            ++end;
        if (at > 0) out += lineEnd + blank;
        out += line.substr(at, end - at);
        at = end;
    }
    return out + lineEnd;
}

std::string BirthdayLine(const Contact& p, uint8_t form) {
    const std::string md = Two(p.month) + Two(p.day), mdDashed = Two(p.month) + "-" + Two(p.day);
    if (p.year == 0) {
        switch (form % 4) {
        case 0:
            return "BDAY:--" + md;
        case 1:
            return "BDAY:--" + mdDashed;
        case 2:
            return "BDAY;X-APPLE-OMIT-YEAR=1604:1604-" + mdDashed;
        default:
            return "BDAY:1604" + md;
        }
    }
    const std::string y = Four(p.year);
    switch (form % 5) {
    case 0:
        return "BDAY:" + y + "-" + mdDashed;
    case 1:
        return "BDAY:" + y + md;
    case 2:
        return "BDAY;VALUE=DATE:" + y + "-" + mdDashed + "T23:59:59-08:00";
    case 3:
        return "BDAY:" + y + md + "T000000Z";
    default:
        return "BDAY;VALUE=date-and-or-time:" + y + "-" + mdDashed + "T12:00:00";
    }
}

std::string WriteCard(const Contact& p, CFuzzBytes& in, const std::string& lineEnd) {
    const int version = in.Byte() % 3; // 2.1, 3.0, 4.0
    const size_t width = 1 + in.Byte() % 80;
    const char blank = in.Byte() % 2 ? ' ' : '\t';
    std::vector<std::string> lines;
    auto text = [&](const std::string& name, const std::string& value) {
        if (version == 0)
            return name +
                   ";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable(value, width, lineEnd);
        return name + ":" + value;
    };
    const uint8_t nameForm = in.Byte();
    if (nameForm % 3 != 0) {
        lines.push_back(text("FN", Escaped(p.name)));
    } else {
        const size_t space = p.name.find(u' ');
        const std::u16string given = p.name.substr(0, space);
        const std::u16string family = space == std::u16string::npos ? u"" : p.name.substr(space + 1);
        // Family name first; a name without a space is all family.
        lines.push_back(text("N", family.empty() ? Escaped(given) + ";;;;"
                                                 : Escaped(family) + ";" + Escaped(given) + ";;;"));
    }
    if (!p.email.empty()) {
        const int decoys = in.Byte() % 3;
        const int real = decoys > 0 ? in.Byte() % (decoys + 1) : 0;
        for (int i = 0, decoy = 0; i <= decoys; ++i) {
            const bool isReal = i == real;
            const std::string address =
                isReal ? Escaped(p.email) : "decoy" + std::to_string(decoy++) + "@example.net";
            const std::string pref = !isReal        ? (version == 2 ? ";PREF=" + std::to_string(2 + i) : "")
                                     : version == 0 ? ";PREF"
                                     : version == 1 ? ";TYPE=INTERNET,pref"
                                                    : ";PREF=1";
            // Without decoys the address is the first and needs no mark.
            lines.push_back("EMAIL" + (decoys > 0 ? pref : std::string()) + ":" + address);
        }
    }
    lines.push_back(BirthdayLine(p, in.Byte()));
    if (version == 2 && p.gender != ContactGender::Unknown)
        lines.push_back(p.gender == ContactGender::Man ? "GENDER:M" : "GENDER:F;he or she");
    if (version == 2 && p.gender == ContactGender::Unknown && in.Byte() % 2) lines.push_back("GENDER:O");
    lines.push_back("NOTE:" + std::string(in.Byte() % 100, 'n'));

    std::string card = "BEGIN:VCARD" + lineEnd + "VERSION:" +
                       (version == 0   ? "2.1"
                        : version == 1 ? "3.0"
                                       : "4.0") +
                       lineEnd;
    for (const std::string& line : lines)
        card += version == 0 ? line + lineEnd : Folded(line, width, lineEnd, blank);
    return card + "END:VCARD" + lineEnd;
}

std::string Utf16File(const std::string& utf8, bool bigEndian) {
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + Utf16Bytes(Utf8ToUtf16(utf8), bigEndian);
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
    const uint8_t encoding = in.Byte() % 4;
    std::vector<Contact> people;
    std::string file;
    for (int count = 1 + in.Byte() % 5; count > 0; --count) {
        Contact person = FuzzPerson(in, false, true);
        CFuzzBytes choices = in;
        std::string card = WriteCard(person, in, lineEnd);
        // Only 4.0 writes a gender; the version is the card's first choice.
        if (choices.Byte() % 3 != 2) person.gender = ContactGender::Unknown;
        people.push_back(person);
        file += card;
    }
    const std::string bytes = encoding == 0   ? file
                              : encoding == 1 ? "\xEF\xBB\xBF" + file
                                              : Utf16File(file, encoding == 3);
    const ContactsRead read = ReadContactsFile(bytes, decoding);
    CheckRead(read, file);
    CheckSamePeople(people, read, file);
    return 0;
}
