#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "contacts/contact.h"
#include "contacts/key_set.h"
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
    // What identifies a person, worked out once for those looked up and
    // added again and again.
    struct Keys {
        uint64_t address = 0; // when there is an address
        bool hasAddress = false;
        uint64_t birthday = 0; // name and birthday
    };
    static Keys KeysOf(const CItem& item) {
        return KeysOf(item.m_strName, item.m_nDay, item.m_nMonth, item.m_nYear, item.m_strEmail);
    }
    static Keys KeysOf(const Contact& contact) {
        return KeysOf(contact.name, contact.day, contact.month, contact.year, contact.email);
    }

    void Add(const CItem& item) { Add(KeysOf(item)); }
    void Add(const Contact& contact) { Add(KeysOf(contact)); }
    void Add(const Keys& keys);
    bool IsListed(const Contact& contact) const { return IsListed(KeysOf(contact)); }
    bool IsListed(const Keys& keys) const;
    void Reserve(size_t people) { m_keys.Reserve(2 * people); }

  private:
    static Keys KeysOf(std::u16string_view name, int day, int month, int year, std::u16string_view email);

    CKeySet m_keys;
};

// An address folded for comparison without regard to case: ASCII and the
// Latin-1, Greek and Cyrillic capitals made small.
std::u16string FoldCase(std::u16string_view text);
