#include "contacts/vcard_reader.h"

#include <climits>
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

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = AsciiUpper(c);
    return upper;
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

bool ContainsNoCase(std::string_view text, std::string_view upperWord) {
    return Upper(text).find(upperWord) != std::string::npos;
}

// A parameter: "NAME=a,b" or, in 2.1, a bare value (name empty).
struct Param {
    std::string name; // upper case
    std::vector<std::string> values;
};

struct Property {
    std::string name; // upper case, without its group
    std::vector<Param> params;
    std::string value; // bytes as written

    const Param* Find(std::string_view upperName) const {
        for (const Param& param : params) {
            if (param.name == upperName) return &param;
        }
        return nullptr;
    }
    std::string First(std::string_view upperName) const {
        const Param* param = Find(upperName);
        return param && !param->values.empty() ? param->values.front() : std::string();
    }
    // True when TYPE= or a bare parameter holds value (any case).
    bool HasType(std::string_view upperValue) const {
        for (const Param& param : params) {
            if (!param.name.empty() && param.name != "TYPE") continue;
            // A quoted list ("work,pref") is a list too.
            for (const std::string& written : param.values) {
                for (std::string_view rest = written;;) {
                    const size_t comma = rest.find(',');
                    if (Upper(Trimmed(rest.substr(0, comma))) == upperValue) return true;
                    if (comma == std::string_view::npos) break;
                    rest.remove_prefix(comma + 1);
                }
            }
        }
        return false;
    }
    bool IsQuotedPrintable() const {
        return Upper(First("ENCODING")) == "QUOTED-PRINTABLE" || HasType("QUOTED-PRINTABLE");
    }
};

// The values of a parameter's text after its "=": split at commas outside
// double quotes, the quotes taken off.
std::vector<std::string> ParamValues(std::string_view text) {
    std::vector<std::string> values(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            values.emplace_back();
        } else {
            values.back() += c;
        }
    }
    return values;
}

// Parses "group.NAME;PARAM=x;BARE:value"; nothing for a line without ":".
std::optional<Property> ParseProperty(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && line[i] != ';' && line[i] != ':')
        ++i;
    Property property;
    std::string_view name = line.substr(0, i);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    property.name = Upper(Trimmed(name));
    while (i < line.size() && line[i] == ';') {
        const size_t start = ++i;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ';' && line[i] != ':'))) {
            if (line[i] == '"') quoted = !quoted;
            ++i;
        }
        const std::string_view text = line.substr(start, i - start);
        if (Trimmed(text).empty()) continue;
        Param param;
        if (const size_t equals = text.find('='); equals != std::string_view::npos) {
            param.name = Upper(Trimmed(text.substr(0, equals)));
            param.values = ParamValues(text.substr(equals + 1));
        } else {
            param.values.emplace_back(Trimmed(text));
        }
        property.params.push_back(std::move(param));
    }
    if (i >= line.size()) return std::nullopt;
    property.value = std::string(line.substr(i + 1));
    return property;
}

// The lines of text, folded lines and quoted-printable soft breaks joined.
class CLogicalLines {
  public:
    explicit CLogicalLines(std::string_view text) : m_text(text) {}

    bool Next(std::string& line) {
        line.clear();
        bool have = false;
        std::string_view physical;
        while (m_pending || NextPhysical(physical)) {
            if (m_pending) {
                physical = *m_pending;
                m_pending.reset();
            }
            if (!have) {
                if (physical.empty()) continue;
                line.assign(physical);
                have = true;
            } else if (m_softBreak) {
                line.pop_back(); // the "=" of the soft break
                line.append(physical);
            } else if (!physical.empty() && IsBlank(physical.front())) {
                line.append(physical.substr(1));
            } else {
                m_pending = physical;
                break;
            }
            m_softBreak = !line.empty() && line.back() == '=' && IsQuotedPrintableLine(line);
        }
        m_softBreak = false;
        return have;
    }

  private:
    bool NextPhysical(std::string_view& line) {
        if (m_at >= m_text.size()) return false;
        const size_t end = m_text.find_first_of("\r\n", m_at);
        const size_t stop = end == std::string_view::npos ? m_text.size() : end;
        line = m_text.substr(m_at, stop - m_at);
        m_at = stop;
        // One line end: CR LF, LF or CR.
        if (m_at < m_text.size() && m_text[m_at] == '\r') ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '\n') ++m_at;
        return true;
    }
    static bool IsQuotedPrintableLine(std::string_view line) {
        const size_t colon = line.find(':');
        return colon != std::string_view::npos && ContainsNoCase(line.substr(0, colon), "QUOTED-PRINTABLE");
    }

    std::string_view m_text;
    size_t m_at = 0;
    std::optional<std::string_view> m_pending;
    bool m_softBreak = false;
};

// vCard's escapes: "\n" and "\N" a line break, "\," "\;" "\:" and "\\"
// the character itself; a backslash before anything else stays.
std::u16string Unescape(std::u16string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const char16_t next = text[i + 1];
            if (next == u'n' || next == u'N') {
                out += u'\n';
                ++i;
                continue;
            }
            if (next == u',' || next == u';' || next == u':' || next == u'\\') {
                out += next;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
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
        m_card = Card{};
        m_card.number = number;
    }
    void Take(Property&& property);
    void End();
    // A card that the file ends inside of.
    void Unfinished() {
        ++m_read.counts.unreadable;
        m_read.notes.push_back("card " + std::to_string(m_card.number) +
                               ": the file ends before its END:VCARD");
    }

  private:
    struct Card {
        size_t number = 0;
        std::optional<Property> fn, n, bday, gender;
        std::vector<Property> emails;
    };

    // The value's text: quoted-printable decoded, then in its character
    // set; nothing when the character set is unknown.
    std::optional<std::u16string> Text(const Property& property);
    // The rank of an address: 1 for the most preferred, INT_MAX for none.
    static int Preference(const Property& property);
    BirthdayKind Birthday(const Property& property, ContactDraft& draft);

    bool m_unicode;
    CContactCharsets m_charsets;
    ContactsRead& m_read;
    Card m_card;
    std::string m_unknownCharset;
};

void CCardReader::Take(Property&& property) {
    const std::string& name = property.name;
    if (name == "FN") {
        if (!m_card.fn) m_card.fn = std::move(property);
    } else if (name == "N") {
        if (!m_card.n) m_card.n = std::move(property);
    } else if (name == "BDAY") {
        if (!m_card.bday) m_card.bday = std::move(property);
    } else if (name == "GENDER") {
        if (!m_card.gender) m_card.gender = std::move(property);
    } else if (name == "EMAIL") {
        m_card.emails.push_back(std::move(property));
    }
}

std::optional<std::u16string> CCardReader::Text(const Property& property) {
    const bool qp = property.IsQuotedPrintable();
    const std::string bytes = qp ? DecodeQuotedPrintable(property.value) : property.value;
    const std::string charset = property.First("CHARSET");
    std::u16string text;
    // In a file marked as Unicode, only bytes that an encoding stood for
    // are in the named character set; the rest is the file's own text.
    if (!charset.empty() && (qp || !m_unicode)) {
        if (!m_charsets.Decode(charset, bytes, text)) {
            m_unknownCharset = charset;
            return std::nullopt;
        }
    } else if (m_unicode) {
        DecodeUtf8(bytes, text);
    } else {
        m_charsets.DecodeUnnamed(bytes, text);
    }
    return text;
}

int CCardReader::Preference(const Property& property) {
    if (const Param* pref = property.Find("PREF")) {
        int rank = 0;
        for (char c : pref->values.empty() ? std::string() : pref->values.front()) {
            if (c < '0' || c > '9' || rank > 1000) return INT_MAX;
            rank = rank * 10 + (c - '0');
        }
        return rank > 0 ? rank : INT_MAX;
    }
    return property.HasType("PREF") ? 1 : INT_MAX;
}

BirthdayKind CCardReader::Birthday(const Property& property, ContactDraft& draft) {
    const std::optional<std::u16string> text = Text(property);
    if (!text) return BirthdayKind::Unreadable;
    draft.birthdayText = Utf16ToUtf8(CollapseSpaces(Unescape(*text)));
    if (draft.birthdayText.empty()) return BirthdayKind::None;
    if (Upper(property.First("VALUE")) == "TEXT") return BirthdayKind::Text;
    int omitYear = kNoYearPlaceholder;
    const std::string omit = property.First("X-APPLE-OMIT-YEAR");
    if (omit.size() == 4 && omit.find_first_not_of("0123456789") == std::string::npos)
        omitYear = std::stoi(omit);
    if (const auto date = ParseIsoBirthday(draft.birthdayText, omitYear)) {
        draft.date = *date;
        return BirthdayKind::Date;
    }
    // Words without a digit are a birthday told as text.
    return draft.birthdayText.find_first_of("0123456789") == std::string::npos ? BirthdayKind::Text
                                                                               : BirthdayKind::Unreadable;
}

void CCardReader::End() {
    ContactDraft draft;
    draft.where = "card " + std::to_string(m_card.number);
    m_unknownCharset.clear();
    if (m_card.fn) {
        if (auto text = Text(*m_card.fn)) draft.name = Unescape(*text);
    }
    if (CollapseSpaces(draft.name).empty() && m_card.n) {
        if (auto text = Text(*m_card.n)) draft.name = NameFromParts(*text);
    }
    const Property* email = nullptr;
    int best = INT_MAX;
    for (const Property& candidate : m_card.emails) {
        const int rank = Preference(candidate);
        if (!email || rank < best) {
            email = &candidate;
            best = rank;
        }
    }
    if (email) {
        if (auto text = Text(*email)) draft.email = Unescape(*text);
    }
    if (m_card.gender) {
        const std::string sex =
            Upper(Trimmed(m_card.gender->value.substr(0, m_card.gender->value.find(';'))));
        draft.gender = sex == "M"   ? ContactGender::Man
                       : sex == "F" ? ContactGender::Woman
                                    : ContactGender::Unknown;
    }
    if (m_card.bday) draft.birthday = Birthday(*m_card.bday, draft);
    if (!m_unknownCharset.empty() && draft.birthday != BirthdayKind::None) {
        ++m_read.counts.unreadable;
        m_read.notes.push_back(draft.where + ": the character set \"" + m_unknownCharset +
                               "\" is not known here");
        return;
    }
    AddContact(std::move(draft), m_read);
}

} // namespace

bool LooksLikeVCard(std::string_view text) {
    CLogicalLines lines(text);
    std::string line;
    while (lines.Next(line)) {
        if (Trimmed(line).empty()) continue;
        const std::optional<Property> property = ParseProperty(line);
        return property && property->name == "BEGIN" && Upper(Trimmed(property->value)) == "VCARD";
    }
    return false;
}

void ReadVCards(std::string_view text, bool unicode, const ContactDecoding& decoding, ContactsRead& read) {
    CCardReader reader(unicode, decoding, read);
    CLogicalLines lines(text);
    std::string line;
    size_t depth = 0, cards = 0;
    while (lines.Next(line)) {
        std::optional<Property> property = ParseProperty(line);
        if (!property) continue;
        const std::string value = property->name == "BEGIN" || property->name == "END"
                                      ? Upper(Trimmed(property->value))
                                      : std::string();
        if (property->name == "BEGIN" && value == "VCARD") {
            // A card inside a card (2.1's AGENT) is part of the outer one.
            if (depth++ == 0) reader.Begin(++cards);
        } else if (property->name == "END" && value == "VCARD") {
            if (depth == 0) continue;
            if (--depth == 0) reader.End();
        } else if (depth == 1) {
            reader.Take(std::move(*property));
        }
    }
    if (depth > 0) reader.Unfinished();
}
