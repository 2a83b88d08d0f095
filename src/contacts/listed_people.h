#pragma once
#include <set>
#include <string>
#include <tuple>

#include "contacts/contact.h"
#include "data/item.h"

// Who is in the list already, for an import that must not add anyone twice:
// a contact is listed when its address matches a listed person's (without
// regard to case), or, when it has no address, when a listed person has its
// name and birthday.
class CListedPeople {
  public:
    void Add(const CItem& item) {
        Add(item.m_strName, item.m_nDay, item.m_nMonth, item.m_nYear, item.m_strEmail);
    }
    void Add(const Contact& contact) {
        Add(contact.name, contact.day, contact.month, contact.year, contact.email);
    }
    bool IsListed(const Contact& contact) const;

  private:
    void Add(const std::u16string& name, int day, int month, int year, const std::u16string& email);

    std::set<std::u16string> m_emails; // folded
    std::set<std::tuple<std::u16string, int, int, int>> m_birthdays;
};

// An address folded for comparison without regard to case: ASCII and the
// Latin-1, Greek and Cyrillic capitals made small.
std::u16string FoldCase(std::u16string_view text);
