/*
 * Reads the CSV exports of Google Contacts and Outlook. ReadContactsCsv splits the text into
 * records, takes the first as the header and picks a reader by its column names. Each reader looks
 * up its columns once, fills a draft for each later row and hands it to AddContact, which makes
 * the shared checks and writes to read. A column that is not there is -1, which Field turns into
 * empty text, so the readers need no test for it.
 */
#include "contacts/contacts_csv.h"

#include <initializer_list>
#include <vector>

#include "contacts/contact_draft.h"
#include "contacts/csv_table.h"
#include "contacts/short_dates.h"
#include "data/text_codecs.h"

namespace {

using Record = std::vector<std::string>;

// Changes ASCII letters only; the bytes of other UTF-8 characters pass through as they are.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The result points into the caller's text and is good only as long as that text lives.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The first of the values joined by " ::: ".
std::string_view FirstValue(std::string_view text) {
    // Without a separator find returns npos, and substr then takes the whole text.
    return Trimmed(text.substr(0, text.find(" ::: ")));
}

// The columns of the header, by lower-case name.
class CHeader {
  public:
    explicit CHeader(const Record& names) {
        for (const std::string& name : names)
            m_names.push_back(Lower(Trimmed(name)));
    }
    // The column of the first of names that the header has; -1 for none.
    int Column(std::initializer_list<const char*> names) const {
        // The names are the outer loop, so their order is the order of preference, wherever the
        // columns stand in the file. Of two columns with the same name the leftmost counts. The
        // names asked for must be in lower case, as m_names is.
        for (const char* name : names) {
            for (size_t i = 0; i < m_names.size(); ++i) {
                if (m_names[i] == name) return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool Has(const char* name) const { return Column({name}) >= 0; }

  private:
    std::vector<std::string> m_names;
};

std::string_view Field(const Record& record, int column) {
    // A record may be shorter than the header; its missing fields read as empty.
    return column >= 0 && static_cast<size_t>(column) < record.size() ? Trimmed(record[column])
                                                                      : std::string_view();
}

// The non-empty fields of columns joined by spaces.
std::u16string JoinedName(const Record& record, std::initializer_list<int> columns) {
    std::string name;
    for (int column : columns) {
        const std::string_view part = FirstValue(Field(record, column));
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return Utf8ToUtf16(name);
}

// Only these four words count, in either case: "Female" gives Woman, and other text gives Unknown,
// which leaves the gender to be chosen later.
ContactGender GenderOf(std::string_view text) {
    const std::string gender = Lower(FirstValue(text));
    if (gender == "male" || gender == "m") return ContactGender::Man;
    if (gender == "female" || gender == "f") return ContactGender::Woman;
    return ContactGender::Unknown;
}

void ReadGoogle(const CHeader& header, const std::vector<Record>& records, ContactsRead& read) {
    const int name = header.Column({"name"});
    const int prefix = header.Column({"name prefix"});
    // Each list holds the two headings in use for the same part of a name; a file has one or the
    // other.
    const int first = header.Column({"first name", "given name"});
    const int middle = header.Column({"middle name", "additional name"});
    const int last = header.Column({"last name", "family name"});
    const int suffix = header.Column({"name suffix"});
    const int birthday = header.Column({"birthday"});
    const int gender = header.Column({"gender"});
    // "E-mail 1 - Value" with its "- Type" (older) or "- Label" (today).
    struct Mail {
        int value, type;
    };
    std::vector<Mail> mails;
    // Address columns are numbered from 1, and the first number without a value column ends the
    // search.
    for (int n = 1;; ++n) {
        const std::string stem = "e-mail " + std::to_string(n) + " - ";
        const int value = header.Column({(stem + "value").c_str()});
        if (value < 0) break;
        mails.push_back({value, header.Column({(stem + "type").c_str(), (stem + "label").c_str()})});
    }

    for (size_t row = 1; row < records.size(); ++row) {
        const Record& record = records[row];
        ContactDraft draft;
        // records[0] is the header, so the first contact is "row 2". Blank lines are not counted,
        // as ReadCsv leaves them out.
        draft.where = "row " + std::to_string(row + 1);
        draft.name = Utf8ToUtf16(FirstValue(Field(record, name)));
        // The parts are used only when there is no full name in the row.
        if (draft.name.empty()) draft.name = JoinedName(record, {prefix, first, middle, last, suffix});
        std::string_view email;
        for (const Mail& mail : mails) {
            const std::string_view value = FirstValue(Field(record, mail.value));
            if (value.empty()) continue;
            const bool primary = Field(record, mail.type).substr(0, 2) == "* ";
            // The first address found is kept until a primary one replaces it and ends the search.
            // With the types "Home" and "* Work" the second address is taken; with no mark at all,
            // the first.
            if (email.empty() || primary) email = value;
            if (primary) break;
        }
        draft.email = Utf8ToUtf16(email);
        draft.gender = GenderOf(Field(record, gender));
        draft.birthdayText = std::string(FirstValue(Field(record, birthday)));
        // An empty birthday keeps the draft's default, None, which AddContact only counts. Text
        // that is not an ISO date becomes Unreadable and gets a note.
        if (!draft.birthdayText.empty()) {
            if (const auto date = ParseIsoBirthday(draft.birthdayText)) {
                draft.birthday = BirthdayKind::Date;
                draft.date = *date;
            } else {
                draft.birthday = BirthdayKind::Unreadable;
            }
        }
        AddContact(draft, read);
    }
}

void ReadOutlook(const CHeader& header, const std::vector<Record>& records, ContactsRead& read) {
    const int first = header.Column({"first name"});
    const int middle = header.Column({"middle name"});
    const int last = header.Column({"last name"});
    const int birthday = header.Column({"birthday"});
    const int email = header.Column({"e-mail address"});
    const int gender = header.Column({"gender"});

    // The birthdays of all rows go in before the first is read, because the order of day and month
    // may show only in other rows: 03/04/1985 by itself can be 3 April or 4 March.
    CShortDates dates;
    for (size_t row = 1; row < records.size(); ++row)
        dates.Add(Field(records[row], birthday));
    for (size_t row = 1; row < records.size(); ++row) {
        const Record& record = records[row];
        ContactDraft draft;
        draft.where = "row " + std::to_string(row + 1);
        draft.name = JoinedName(record, {first, middle, last});
        draft.email = Utf8ToUtf16(Field(record, email));
        draft.gender = GenderOf(Field(record, gender));
        // Taken whole, as is the address: here only names and gender are cut at " ::: ".
        draft.birthdayText = std::string(Field(record, birthday));
        // Read also fills draft.date, which AddContact uses only for the kind Date.
        switch (dates.Read(draft.birthdayText, draft.date)) {
        case CShortDates::Kind::None:
            draft.birthday = BirthdayKind::None;
            break;
        case CShortDates::Kind::Date:
            draft.birthday = BirthdayKind::Date;
            break;
        case CShortDates::Kind::Undecidable:
            draft.birthday = BirthdayKind::Undecidable;
            break;
        case CShortDates::Kind::Unreadable:
            draft.birthday = BirthdayKind::Unreadable;
            break;
        }
        AddContact(draft, read);
    }
}

} // namespace

CsvKind ReadContactsCsv(std::string_view text, ContactsRead& read) {
    const std::vector<Record> records = ReadCsv(text);
    if (records.empty()) return CsvKind::Unknown;
    const CHeader header(records.front());
    // Without this column there is no birthday to import from any row, so the file is turned down
    // as a whole.
    if (!header.Has("birthday")) return CsvKind::Unknown;
    // Google has to be tested first: its header can hold "first name" and "last name" too, which
    // would pass the Outlook test below.
    if (header.Has("e-mail 1 - value") || header.Has("given name")) {
        ReadGoogle(header, records, read);
        return CsvKind::Google;
    }
    if (header.Has("e-mail address") || (header.Has("first name") && header.Has("last name"))) {
        ReadOutlook(header, records, read);
        return CsvKind::Outlook;
    }
    return CsvKind::Unknown;
}
