#include "contacts/listed_people.h"

std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
            (c >= 0x410 && c <= 0x42F))
            c = static_cast<char16_t>(c + 32);
        else if (c >= 0x400 && c <= 0x40F)
            c = static_cast<char16_t>(c + 80);
    }
    return folded;
}

void CListedPeople::Add(const std::u16string& name, int day, int month, int year,
                        const std::u16string& email) {
    if (!email.empty()) m_emails.insert(FoldCase(email));
    m_birthdays.emplace(name, day, month, year);
}

bool CListedPeople::IsListed(const Contact& contact) const {
    if (!contact.email.empty()) return m_emails.count(FoldCase(contact.email)) > 0;
    return m_birthdays.count({contact.name, contact.day, contact.month, contact.year}) > 0;
}
