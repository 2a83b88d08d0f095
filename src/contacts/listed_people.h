#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "contacts/contact.h"
#include "data/item.h"

// Who is in the list already, for an import that must not add anyone twice:
// a contact is listed when its address matches a listed person's (without
// regard to case), or, when it has no address, when a listed person has its
// name and birthday.
//
// People are kept as 64-bit hashes of what identifies them, so that tens of
// thousands of them cost no text of their own: two different people share a
// hash about once in 10^11 imports of 10,000 contacts.
class CListedPeople {
  public:
    void Add(const CItem& item) {
        Add(item.m_strName, item.m_nDay, item.m_nMonth, item.m_nYear, item.m_strEmail);
    }
    void Add(const Contact& contact) {
        Add(contact.name, contact.day, contact.month, contact.year, contact.email);
    }
    bool IsListed(const Contact& contact) const;
    void Reserve(size_t people) { m_keys.reserve(2 * people); }

  private:
    void Add(std::u16string_view name, int day, int month, int year, std::u16string_view email);

    std::unordered_set<uint64_t> m_keys;
};

// An address folded for comparison without regard to case: ASCII and the
// Latin-1, Greek and Cyrillic capitals made small.
std::u16string FoldCase(std::u16string_view text);
