/*
 * Compares the contacts of a file with the people already listed and works out what an import
 * would add. The constructor gives each contact its keys, its standing and, where the data file
 * cannot hold it, a refusal. Decide then replays the rows in file order with the choices made and
 * sorts each into one group of the outcome. The text functions below turn these results into the
 * preview's wording.
 */
#include "contacts/contact_import.h"

#include <string>

#include "data/person_rules.h"

CContactImport::CContactImport(std::vector<Contact> contacts, CListedPeople listed)
    : m_listed(std::move(listed)) {
    m_rows.reserve(contacts.size());
    m_keys.reserve(contacts.size());
    m_listed.Reserve(contacts.size());
    // Kept apart from m_listed, so that a row can be told as a repeat within the file and not as
    // someone listed before.
    CListedPeople inFile;
    inFile.Reserve(contacts.size());
    for (Contact& contact : contacts) {
        ImportRow row;
        // The keys are taken while contact is still whole, as it is moved into the row below. The
        // reference holds only until the next emplace_back, so it is not used beyond this turn of
        // the loop.
        const CListedPeople::Keys& keys = m_keys.emplace_back(CListedPeople::KeysOf(contact));
        if (m_listed.IsListed(keys)) {
            row.standing = ImportStanding::Listed;
        } else {
            // The rules of the file do not depend on the gender. A repeat
            // needs them too: it is added when the first one is not taken.
            if (const std::optional<PersonRuleBreak> broken =
                    CheckPerson(contact.name, contact.day, contact.month, contact.year, contact.email))
                row.refusal = broken->message;
            // Repeat comes before Refused, but the refusal text stays in the row either way, and
            // Decide goes by that text and not by the standing.
            if (inFile.IsListed(keys))
                row.standing = ImportStanding::Repeat;
            else if (!row.refusal.empty())
                row.standing = ImportStanding::Refused;
        }
        inFile.Add(keys);
        row.contact = std::move(contact);
        m_rows.push_back(std::move(row));
    }
}

ImportChoice CContactImport::FirstChoice(size_t row) const {
    ImportChoice choice;
    // Only New comes checked. A repeat starts unchecked, though it can still be taken in place of
    // the earlier one.
    choice.take = m_rows[row].standing == ImportStanding::New;
    choice.gender = m_rows[row].contact.gender;
    return choice;
}

ImportOutcome CContactImport::Decide(const std::vector<ImportChoice>& choices) const {
    ImportOutcome outcome;
    outcome.people.reserve(m_rows.size());
    // A copy, so that each call starts from the same list and can be repeated with other choices.
    CListedPeople listed = m_listed;
    for (size_t index = 0; index < m_rows.size(); ++index) {
        const ImportRow& row = m_rows[index];
        // A row beyond the end of choices gets the default choice: taken, with an unknown gender.
        const ImportChoice choice = index < choices.size() ? choices[index] : ImportChoice{};
        // Asked before the choice, so an unchecked row of someone listed counts as already and not
        // as notTaken. Rows join this set only once taken and with a gender: of two cards for one
        // person, unchecking the first and checking the second adds the second.
        if (listed.IsListed(m_keys[index])) {
            ++outcome.already;
            continue;
        }
        if (!choice.take) {
            ++outcome.notTaken;
            continue;
        }
        // The file's own gender wins; the choice only fills a gap.
        const ContactGender gender =
            row.contact.gender != ContactGender::Unknown ? row.contact.gender : choice.gender;
        if (gender == ContactGender::Unknown) {
            ++outcome.withoutGender;
            continue;
        }
        // A person the file holds twice comes once; one refused too, so
        // that his second card is not added in his place.
        listed.Add(m_keys[index]);
        if (!row.refusal.empty()) {
            outcome.refusals.emplace_back(index, row.refusal);
            continue;
        }
        outcome.people.push_back(PersonOfContact(row.contact, gender));
    }
    return outcome;
}

CItem PersonOfContact(const Contact& contact, ContactGender gender) {
    CItem person;
    person.m_strName = contact.name;
    person.m_nDay = contact.day;
    person.m_nMonth = contact.month;
    person.m_nYear = contact.year;
    // Unknown would come out as false here, the same as Woman, so a caller has to settle the
    // gender first, as Decide does.
    person.m_bMale = gender == ContactGender::Man;
    person.m_strEmail = contact.email;
    return person;
}

std::u16string LeftOutText(const ContactCounts& counts) {
    const std::pair<size_t, const char*> reasons[] = {
        {counts.noBirthday, " without a birthday"},
        {counts.textBirthday, " with a birthday in words"},
        {counts.undecidableDate, " with a date whose day and month cannot be told apart"},
        {counts.unreadable, " not readable"},
    };
    std::string text;
    // Counts of 2, 0, 0 and 1 give "Left out: 2 without a birthday, 1 not readable."
    for (const auto& [count, reason] : reasons) {
        if (count == 0) continue;
        text += (text.empty() ? "Left out: " : ", ") + std::to_string(count) + reason;
    }
    if (!text.empty()) text += ".";
    // Widening byte by byte is right only while the reasons stay ASCII.
    return std::u16string(text.begin(), text.end());
}

std::u16string GenderText(ContactGender inFile, ContactGender chosen) {
    // The chosen gender matters only where the file has none, and only then is "(chosen)" added.
    switch (inFile != ContactGender::Unknown ? inFile : chosen) {
    case ContactGender::Man:
        return inFile != ContactGender::Unknown ? u"man" : u"man (chosen)";
    case ContactGender::Woman:
        return inFile != ContactGender::Unknown ? u"woman" : u"woman (chosen)";
    case ContactGender::Unknown:
        break;
    }
    return u"? choose";
}

std::u16string StandingText(const ImportRow& row) {
    switch (row.standing) {
    case ImportStanding::New:
        return u"new";
    case ImportStanding::Listed:
        return u"already listed";
    case ImportStanding::Repeat:
        return u"twice in the file";
    case ImportStanding::Refused:
        break;
    }
    return u"cannot be added: " + row.refusal;
}

namespace {

std::string People(size_t count) {
    return std::to_string(count) + (count == 1 ? " person" : " people");
}

} // namespace

std::u16string OutcomeText(const ImportOutcome& outcome) {
    std::string text;
    // Missing genders are named first because one of them is enough to make CanImport false, even
    // when other people could be added.
    if (outcome.withoutGender > 0) {
        text = std::to_string(outcome.withoutGender) +
               (outcome.withoutGender == 1 ? " checked contact needs" : " checked contacts need") +
               " man or woman: select and press Man or Woman, or set everyone unknown at once.";
    } else if (outcome.people.empty()) {
        text = "Nobody to import: check the contacts to add.";
    } else {
        text = "Import adds " + People(outcome.people.size()) + ".";
    }
    if (!outcome.refusals.empty())
        text += " " + std::to_string(outcome.refusals.size()) + " checked cannot be added.";
    std::u16string wide;
    // Only ASCII above: each byte is its character.
    for (const char c : text)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return wide;
}
