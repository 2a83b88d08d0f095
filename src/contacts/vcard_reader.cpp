#include "contacts/vcard_reader.h"

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "contacts/contact_charsets.h"
#include "contacts/contact_draft.h"
#include "contacts/quoted_printable.h"
#include "data/text_codecs.h"

namespace {

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// bytes as text when they are all ASCII; false, with text as it was, when
// they are not.
bool WidenAscii(std::string_view bytes, std::u16string& text) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// True when text is upper (which is in upper case) in any case.
bool EqualsNoCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (AsciiUpper(text[i]) != upper[i]) return false;
    }
    return true;
}

bool ContainsNoCase(std::string_view text, std::string_view upper) {
    for (size_t i = 0; i + upper.size() <= text.size(); ++i) {
        if (EqualsNoCase(text.substr(i, upper.size()), upper)) return true;
    }
    return false;
}

// A property's parameters as written (";TYPE=a,b;BARE"), read when asked:
// each value of each parameter, split at commas (a quoted list is a list
// too), quotes and blanks taken off. 2.1's bare values have no name.
class CParams {
  public:
    explicit CParams(std::string_view text) : m_text(text) {}

    // Calls visit(upper-case name, value) until it returns true; returns
    // whether it did.
    template <class Visit> bool Each(Visit visit) const {
        size_t i = 0;
        while (i < m_text.size()) {
            // One parameter, up to a semicolon outside quotes.
            const size_t start = i;
            bool quoted = false;
            while (i < m_text.size() && (quoted || m_text[i] != ';')) {
                if (m_text[i] == '"') quoted = !quoted;
                ++i;
            }
            std::string_view param = m_text.substr(start, i - start);
            ++i;
            std::string_view name;
            if (const size_t equals = param.find('='); equals != std::string_view::npos) {
                name = Trimmed(param.substr(0, equals));
                param.remove_prefix(equals + 1);
            }
            for (;;) {
                const size_t comma = param.find(',');
                std::string_view value = Trimmed(param.substr(0, comma));
                while (!value.empty() && value.front() == '"')
                    value.remove_prefix(1);
                while (!value.empty() && value.back() == '"')
                    value.remove_suffix(1);
                if (!value.empty() && visit(name, value)) return true;
                if (comma == std::string_view::npos) break;
                param.remove_prefix(comma + 1);
            }
        }
        return false;
    }
    // The first value of the parameter named upperName; empty for none.
    std::string_view First(std::string_view upperName) const {
        std::string_view found;
        Each([&](std::string_view name, std::string_view value) {
            if (!EqualsNoCase(name, upperName)) return false;
            found = value;
            return true;
        });
        return found;
    }
    // True when TYPE= or a bare value is upperValue (any case).
    bool HasType(std::string_view upperValue) const {
        return Each([&](std::string_view name, std::string_view value) {
            return (name.empty() || EqualsNoCase(name, "TYPE")) && EqualsNoCase(value, upperValue);
        });
    }
    bool IsQuotedPrintable() const {
        return EqualsNoCase(First("ENCODING"), "QUOTED-PRINTABLE") || HasType("QUOTED-PRINTABLE");
    }

  private:
    std::string_view m_text;
};

// A content line: "group.NAME;PARAM=x;BARE:value".
struct LineParts {
    std::string_view name; // without its group
    std::string_view params;
    std::string_view value;
};

// The parts of a line; false for a line without ":".
bool SplitLine(std::string_view line, LineParts& parts) {
    size_t i = 0;
    while (i < line.size() && line[i] != ';' && line[i] != ':')
        ++i;
    std::string_view name = line.substr(0, i);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    parts.name = Trimmed(name);
    const size_t paramsStart = i;
    bool quoted = false;
    while (i < line.size() && (quoted || line[i] != ':')) {
        if (line[i] == '"') quoted = !quoted;
        ++i;
    }
    if (i >= line.size()) return false;
    parts.params = line.substr(paramsStart, i - paramsStart);
    parts.value = line.substr(i + 1);
    return true;
}

// A property the reader keeps: views into the file's text, or copies when
// its line was joined from several (such a line lasts only until the next).
struct Property {
    std::string_view params, value; // unless owned
    std::string ownParams, ownValue;
    bool owned = false;

    std::string_view ParamsText() const { return owned ? std::string_view(ownParams) : params; }
    std::string_view Value() const { return owned ? std::string_view(ownValue) : value; }
    CParams Params() const { return CParams(ParamsText()); }
};

// The lines of text, folded lines and quoted-printable soft breaks joined.
// A line that needs no joining is handed on where it stands.
class CLogicalLines {
  public:
    explicit CLogicalLines(std::string_view text) : m_text(text) {}

    bool Next(std::string_view& line) {
        std::string_view physical;
        do {
            if (!NextPhysical(physical)) return false;
        } while (physical.empty());
        m_lastJoined = Continues(physical);
        if (!m_lastJoined) {
            line = physical;
            return true;
        }
        m_joined.assign(physical);
        while (Continues(m_joined)) {
            std::string_view next;
            NextPhysical(next);
            if (SoftBreak(m_joined)) {
                m_joined.pop_back(); // the "=" of the soft break
                m_joined.append(next);
            } else {
                m_joined.append(next.substr(1));
            }
        }
        line = m_joined;
        return true;
    }

    // True when the last line was joined from several: it lasts only until
    // the next.
    bool Joined() const { return m_lastJoined; }

  private:
    // True when the line so far goes on in the next physical line: that
    // line is folded (starts with a blank), or this one ends in a soft
    // break.
    bool Continues(std::string_view line) const {
        if (m_at >= m_text.size()) return false;
        return IsBlank(m_text[m_at]) || SoftBreak(line);
    }
    static bool SoftBreak(std::string_view line) {
        if (line.empty() || line.back() != '=') return false;
        const size_t colon = line.find(':');
        return colon != std::string_view::npos && ContainsNoCase(line.substr(0, colon), "QUOTED-PRINTABLE");
    }
    bool NextPhysical(std::string_view& line) {
        if (m_at >= m_text.size()) return false;
        // The first CR or LF: the C library's search is many bytes at a time.
        const char* const from = m_text.data() + m_at;
        const size_t rest = m_text.size() - m_at;
        const void* const lf = std::memchr(from, '\n', rest);
        const size_t beforeLf = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) : rest;
        const void* const cr = std::memchr(from, '\r', beforeLf);
        const size_t end = m_at + (cr ? static_cast<size_t>(static_cast<const char*>(cr) - from) : beforeLf);
        line = m_text.substr(m_at, end - m_at);
        m_at = end;
        // One line end: CR LF, LF or CR.
        if (m_at < m_text.size() && m_text[m_at] == '\r') ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '\n') ++m_at;
        return true;
    }

    std::string_view m_text;
    size_t m_at = 0;
    std::string m_joined;
    bool m_lastJoined = false;
};

// vCard's escapes: "\n" and "\N" a line break, "\," "\;" "\:" and "\\"
// the character itself; a backslash before anything else stays.
void UnescapeInto(std::u16string_view text, std::u16string& out) {
    // Never longer than the text.
    out.resize(text.size());
    char16_t* const begin = out.data();
    char16_t* to = begin;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const char16_t next = text[i + 1];
            if (next == u'n' || next == u'N') {
                c = u'\n';
                ++i;
            } else if (next == u',' || next == u';' || next == u':' || next == u'\\') {
                c = next;
                ++i;
            }
        }
        *to++ = c;
    }
    out.resize(static_cast<size_t>(to - begin));
}

std::u16string Unescape(std::u16string_view text) {
    std::u16string out;
    UnescapeInto(text, out);
    return out;
}

// The parts of text between separators that no backslash escapes.
std::vector<std::u16string_view> SplitUnescaped(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

// N's parts (family; given; additional; prefixes; suffixes, each possibly a
// comma-separated list) in the order a name is spoken.
std::u16string NameFromParts(std::u16string_view text) {
    const std::vector<std::u16string_view> parts = SplitUnescaped(text, u';');
    std::u16string name;
    for (size_t index : {3, 1, 2, 0, 4}) {
        if (index >= parts.size()) continue;
        for (std::u16string_view value : SplitUnescaped(parts[index], u',')) {
            const std::u16string part = CollapseSpaces(Unescape(value));
            if (part.empty()) continue;
            if (!name.empty()) name += u' ';
            name += part;
        }
    }
    return name;
}

class CCardReader {
  public:
    CCardReader(bool unicode, const ContactDecoding& decoding, ContactsRead& read)
        : m_unicode(unicode), m_charsets(decoding), m_read(read) {}

    void Begin(size_t number) {
        m_card.number = number;
        for (Found* found : {&m_card.fn, &m_card.n, &m_card.bday, &m_card.gender})
            found->seen = false;
        m_card.emails = 0;
    }
    // stable: the parts are views into the file's text.
    void Take(const LineParts& parts, bool stable);
    void End();
    // A card that the file ends inside of.
    void Unfinished() {
        ++m_read.counts.unreadable;
        m_read.notes.push_back("card " + std::to_string(m_card.number) +
                               ": the file ends before its END:VCARD");
    }

  private:
    struct Found {
        bool seen = false;
        Property property;
    };
    struct Card {
        size_t number = 0;
        Found fn, n, bday, gender;
        std::vector<Property> emailStore; // the first `emails` of them are this card's
        size_t emails = 0;
    };

    // The value's text in text: quoted-printable decoded, then in its
    // character set; false when the character set is unknown.
    bool Text(const Property& property, std::u16string& text);
    // The value's text with vCard's escapes undone, in m_unescaped.
    bool UnescapedText(const Property& property);
    // The rank of an address: 1 for the most preferred, INT_MAX for none.
    static int Preference(const Property& property);
    BirthdayKind Birthday(const Property& property, ContactDraft& draft);

    bool m_unicode;
    CContactCharsets m_charsets;
    ContactsRead& m_read;
    Card m_card;
    std::string m_unknownCharset;
    // Kept from card to card, so that their room is made once.
    ContactDraft m_draft;
    std::string m_qpBytes;
    std::u16string m_text, m_unescaped;
};

// stable: the parts are views into the file's text.
void Keep(const LineParts& parts, bool stable, Property& property) {
    property.owned = !stable;
    if (stable) {
        property.params = parts.params;
        property.value = parts.value;
    } else {
        property.ownParams.assign(parts.params);
        property.ownValue.assign(parts.value);
    }
}

void CCardReader::Take(const LineParts& parts, bool stable) {
    const std::string_view name = parts.name;
    Found* found = nullptr;
    if (EqualsNoCase(name, "FN"))
        found = &m_card.fn;
    else if (EqualsNoCase(name, "N"))
        found = &m_card.n;
    else if (EqualsNoCase(name, "BDAY"))
        found = &m_card.bday;
    else if (EqualsNoCase(name, "GENDER"))
        found = &m_card.gender;
    if (found) {
        // The first of each counts.
        if (!found->seen) Keep(parts, stable, found->property);
        found->seen = true;
    } else if (EqualsNoCase(name, "EMAIL")) {
        if (m_card.emails == m_card.emailStore.size()) m_card.emailStore.emplace_back();
        Keep(parts, stable, m_card.emailStore[m_card.emails++]);
    }
}

bool CCardReader::Text(const Property& property, std::u16string& text) {
    const CParams params = property.Params();
    const bool qp = params.IsQuotedPrintable();
    if (qp) m_qpBytes = DecodeQuotedPrintable(property.Value());
    const std::string_view value = qp ? std::string_view(m_qpBytes) : property.Value();
    const std::string_view charset = params.First("CHARSET");
    // In a file marked as Unicode, only bytes that an encoding stood for
    // are in the named character set; the rest is the file's own text.
    if (!charset.empty() && (qp || !m_unicode)) {
        if (!m_charsets.Decode(charset, value, text)) {
            m_unknownCharset = charset;
            return false;
        }
    } else if (!WidenAscii(value, text)) {
        // The file's own text; mostly ASCII, which reads the same in UTF-8
        // and in every ANSI code page, and is taken as it stands above.
        if (m_unicode)
            DecodeUtf8(value, text);
        else
            m_charsets.DecodeUnnamed(value, text);
    }
    return true;
}

bool CCardReader::UnescapedText(const Property& property) {
    if (!Text(property, m_text)) return false;
    UnescapeInto(m_text, m_unescaped);
    return true;
}

int CCardReader::Preference(const Property& property) {
    const CParams params = property.Params();
    const std::string_view pref = params.First("PREF");
    if (!pref.empty()) {
        int rank = 0;
        for (char c : pref) {
            if (c < '0' || c > '9' || rank > 1000) return INT_MAX;
            rank = rank * 10 + (c - '0');
        }
        return rank > 0 ? rank : INT_MAX;
    }
    return params.HasType("PREF") ? 1 : INT_MAX;
}

BirthdayKind CCardReader::Birthday(const Property& property, ContactDraft& draft) {
    if (!UnescapedText(property)) return BirthdayKind::Unreadable;
    draft.birthdayText.clear();
    AppendUtf8(draft.birthdayText, CollapseSpaces(m_unescaped));
    if (draft.birthdayText.empty()) return BirthdayKind::None;
    const CParams params = property.Params();
    if (EqualsNoCase(params.First("VALUE"), "TEXT")) return BirthdayKind::Text;
    int omitYear = kNoYearPlaceholder;
    const std::string_view omit = params.First("X-APPLE-OMIT-YEAR");
    if (omit.size() == 4 && omit.find_first_not_of("0123456789") == std::string_view::npos)
        omitYear = std::stoi(std::string(omit));
    if (const auto date = ParseIsoBirthday(draft.birthdayText, omitYear)) {
        draft.date = *date;
        return BirthdayKind::Date;
    }
    // Words without a digit are a birthday told as text.
    return draft.birthdayText.find_first_of("0123456789") == std::string::npos ? BirthdayKind::Text
                                                                               : BirthdayKind::Unreadable;
}

void CCardReader::End() {
    ContactDraft& draft = m_draft;
    draft.where = "card " + std::to_string(m_card.number);
    draft.name.clear();
    draft.email.clear();
    draft.gender = ContactGender::Unknown;
    draft.birthday = BirthdayKind::None;
    draft.birthdayText.clear();
    m_unknownCharset.clear();
    if (m_card.fn.seen && UnescapedText(m_card.fn.property)) draft.name = m_unescaped;
    if (IsWhiteSpace(draft.name) && m_card.n.seen && Text(m_card.n.property, m_text))
        draft.name = NameFromParts(m_text);
    const Property* email = nullptr;
    int best = INT_MAX;
    for (size_t i = 0; i < m_card.emails; ++i) {
        const Property& candidate = m_card.emailStore[i];
        const int rank = Preference(candidate);
        if (!email || rank < best) {
            email = &candidate;
            best = rank;
        }
    }
    if (email && UnescapedText(*email)) draft.email = m_unescaped;
    if (m_card.gender.seen) {
        const std::string_view value = m_card.gender.property.Value();
        const std::string_view sex = Trimmed(value.substr(0, value.find(';')));
        draft.gender = EqualsNoCase(sex, "M")   ? ContactGender::Man
                       : EqualsNoCase(sex, "F") ? ContactGender::Woman
                                                : ContactGender::Unknown;
    }
    if (m_card.bday.seen) draft.birthday = Birthday(m_card.bday.property, draft);
    if (!m_unknownCharset.empty() && draft.birthday != BirthdayKind::None) {
        ++m_read.counts.unreadable;
        m_read.notes.push_back(draft.where + ": the character set \"" + m_unknownCharset +
                               "\" is not known here");
        return;
    }
    AddContact(draft, m_read);
}

} // namespace

bool LooksLikeVCard(std::string_view text) {
    CLogicalLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (Trimmed(line).empty()) continue;
        LineParts parts;
        return SplitLine(line, parts) && EqualsNoCase(parts.name, "BEGIN") &&
               EqualsNoCase(Trimmed(parts.value), "VCARD");
    }
    return false;
}

void ReadVCards(std::string_view text, bool unicode, const ContactDecoding& decoding, ContactsRead& read) {
    // Room for the cards as exporters write them, made at once: a look for
    // their first lines costs less than growing the contacts step by step.
    size_t expected = 0;
    for (size_t at = text.find("BEGIN:VCARD"); at != std::string_view::npos;
         at = text.find("BEGIN:VCARD", at + 1))
        ++expected;
    read.contacts.reserve(read.contacts.size() + expected);
    CCardReader reader(unicode, decoding, read);
    CLogicalLines lines(text);
    std::string_view line;
    size_t depth = 0, cards = 0;
    LineParts parts;
    while (lines.Next(line)) {
        if (!SplitLine(line, parts)) continue;
        if (EqualsNoCase(parts.name, "BEGIN") && EqualsNoCase(Trimmed(parts.value), "VCARD")) {
            // A card inside a card (2.1's AGENT) is part of the outer one.
            if (depth++ == 0) reader.Begin(++cards);
        } else if (EqualsNoCase(parts.name, "END") && EqualsNoCase(Trimmed(parts.value), "VCARD")) {
            if (depth == 0) continue;
            if (--depth == 0) reader.End();
        } else if (depth == 1) {
            reader.Take(parts, !lines.Joined());
        }
    }
    if (depth > 0) reader.Unfinished();
}
