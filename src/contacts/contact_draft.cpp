/*
 * Turns one reader's draft into a Contact, or into a counter and a note that says why it was left
 * out. AddContact drops drafts without a birthday, then collapses white space, and only then looks
 * for characters that cannot be written, so a line break in a name becomes a space instead of a
 * refusal. The first check that fails decides which counter goes up.
 */
#include "contacts/contact_draft.h"

#include "data/text_codecs.h"

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// True when text holds a character that a record line cannot hold: its
// separator or a control character.
bool HasUnwritable(std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u';' || c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

std::string Quoted(std::u16string_view text) {
    return "\"" + Utf16ToUtf8(text) + "\"";
}

} // namespace

std::u16string CollapseSpaces(std::u16string_view text) {
    // The input's length is always enough: a space is written only after at least one white-space
    // character was skipped for it. "  Ann \t Lee " has 12 units and shrinks to the 7 of "Ann
    // Lee".
    std::u16string out(text.size(), u'\0');
    char16_t* const begin = out.data();
    char16_t* to = begin;
    bool space = false;
    for (char16_t c : text) {
        if (IsSpace(c)) {
            space = true;
            continue;
        }
        // The space waits until another character follows, so none is left at the end, and none is
        // written before the first character.
        if (space && to != begin) *to++ = u' ';
        space = false;
        *to++ = c;
    }
    out.resize(static_cast<size_t>(to - begin));
    return out;
}

bool IsWhiteSpace(std::u16string_view text) {
    for (char16_t c : text) {
        if (!IsSpace(c)) return false;
    }
    return true;
}

void AddContact(const ContactDraft& draft, ContactsRead& read) {
    if (draft.birthday == BirthdayKind::None) {
        ++read.counts.noBirthday;
        return;
    }
    std::u16string name = CollapseSpaces(draft.name);
    std::u16string email = CollapseSpaces(draft.email);
    // Uses the collapsed name by reference, so it must run before name is moved into the contact.
    // A note reads "card 3 (Ann): ...", without the brackets when there is no name.
    auto leaveOut = [&](size_t& count, const std::string& why) {
        ++count;
        read.notes.push_back(draft.where + (name.empty() ? "" : " (" + Utf16ToUtf8(name) + ")") + ": " + why);
    };
    if (name.empty()) return leaveOut(read.counts.unreadable, "no name");
    switch (draft.birthday) {
    case BirthdayKind::Text:
        return leaveOut(read.counts.textBirthday,
                        "the birthday \"" + draft.birthdayText + "\" is not a date");
    case BirthdayKind::Undecidable:
        return leaveOut(read.counts.undecidableDate, "the birthday \"" + draft.birthdayText +
                                                         "\" may be day/month or month/day, and the file's "
                                                         "other dates do not tell which");
    case BirthdayKind::Unreadable:
        return leaveOut(read.counts.unreadable,
                        "the birthday \"" + draft.birthdayText + "\" is not a date that exists");
    // Only Date gets this far, since None returned at the top, so draft.date may be used below.
    default:
        break;
    }
    if (HasUnwritable(name))
        return leaveOut(read.counts.unreadable, "the name holds a \";\" or a control character");
    if (HasUnwritable(email))
        return leaveOut(read.counts.unreadable,
                        "the address " + Quoted(email) + " holds a \";\" or a control character");

    Contact contact;
    contact.name = std::move(name);
    contact.email = std::move(email);
    contact.day = draft.date.day;
    contact.month = draft.date.month;
    contact.year = draft.date.year;
    contact.gender = draft.gender;
    read.contacts.push_back(std::move(contact));
}
