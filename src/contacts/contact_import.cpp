#include "contacts/contact_import.h"

#include <string>

#include "data/person_rules.h"

CContactImport::CContactImport(std::vector<Contact> contacts, CListedPeople listed)
    : m_listed(std::move(listed)) {
    m_rows.reserve(contacts.size());
    m_listed.Reserve(contacts.size());
    CListedPeople inFile;
    inFile.Reserve(contacts.size());
    for (Contact& contact : contacts) {
        ImportRow row;
        if (m_listed.IsListed(contact)) {
            row.standing = ImportStanding::Listed;
        } else {
            // The rules of the file do not depend on the gender. A repeat
            // needs them too: it is added when the first one is not taken.
            if (const std::optional<PersonRuleBreak> broken =
                    CheckPerson(PersonOfContact(contact, ContactGender::Man)))
                row.refusal = broken->message;
            if (inFile.IsListed(contact))
                row.standing = ImportStanding::Repeat;
            else if (!row.refusal.empty())
                row.standing = ImportStanding::Refused;
        }
        inFile.Add(contact);
        row.contact = std::move(contact);
        m_rows.push_back(std::move(row));
    }
}

ImportChoice CContactImport::FirstChoice(size_t row) const {
    ImportChoice choice;
    choice.take = m_rows[row].standing == ImportStanding::New;
    choice.gender = m_rows[row].contact.gender;
    return choice;
}

ImportOutcome CContactImport::Decide(const std::vector<ImportChoice>& choices) const {
    ImportOutcome outcome;
    CListedPeople listed = m_listed;
    for (size_t index = 0; index < m_rows.size(); ++index) {
        const ImportRow& row = m_rows[index];
        const ImportChoice choice = index < choices.size() ? choices[index] : ImportChoice{};
        if (listed.IsListed(row.contact)) {
            ++outcome.already;
            continue;
        }
        if (!choice.take) {
            ++outcome.notTaken;
            continue;
        }
        const ContactGender gender =
            row.contact.gender != ContactGender::Unknown ? row.contact.gender : choice.gender;
        if (gender == ContactGender::Unknown) {
            ++outcome.withoutGender;
            continue;
        }
        // A person the file holds twice comes once; one refused too, so
        // that his second card is not added in his place.
        listed.Add(row.contact);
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
    for (const auto& [count, reason] : reasons) {
        if (count == 0) continue;
        text += (text.empty() ? "Left out: " : ", ") + std::to_string(count) + reason;
    }
    if (!text.empty()) text += ".";
    return std::u16string(text.begin(), text.end());
}
