/*
 * Decides whether two records mean the same person by comparing 64-bit keys instead of text.
 * KeysOf makes a key from name and birthday and, where there is an address, one from that. Add
 * stores both in one set, while IsListed looks up only one of them.
 */
#include "contacts/listed_people.h"

namespace {

char16_t FoldUnit(char16_t c) {
    // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 32);
    // These Cyrillic capitals lie 80 before their small letters: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    return c;
}

// FNV-1a over 16-bit units.
class CHash {
  public:
    // Both sorts of key share one set, so each starts from its own kind unit.
    explicit CHash(char16_t kind) { Unit(kind); }
    void Unit(char16_t unit) {
        for (int shift : {0, 8}) {
            m_value ^= static_cast<uint8_t>(unit >> shift);
            m_value *= 1099511628211ull;
        }
    }
    void Number(int number) {
        Unit(static_cast<char16_t>(static_cast<uint32_t>(number) & 0xFFFF));
        Unit(static_cast<char16_t>(static_cast<uint32_t>(number) >> 16));
    }
    uint64_t Value() const { return m_value; }

  private:
    uint64_t m_value = 14695981039346656037ull;
};

uint64_t AddressKey(std::u16string_view email) {
    CHash hash(u'@');
    for (char16_t c : email)
        hash.Unit(FoldUnit(c));
    return hash.Value();
}

// The name, then the birthday's numbers: as the numbers have one length,
// no other name and birthday run into the same units.
uint64_t BirthdayKey(std::u16string_view name, int day, int month, int year) {
    CHash hash(u'*');
    // Unlike an address, a name is not folded: "Ann" and "ann" are two people.
    for (char16_t c : name)
        hash.Unit(c);
    for (int number : {day, month, year})
        hash.Number(number);
    return hash.Value();
}

} // namespace

std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = FoldUnit(c);
    return folded;
}

CListedPeople::Keys CListedPeople::KeysOf(std::u16string_view name, int day, int month, int year,
                                          std::u16string_view email) {
    Keys keys;
    keys.hasAddress = !email.empty();
    if (keys.hasAddress) keys.address = AddressKey(email);
    keys.birthday = BirthdayKey(name, day, month, year);
    return keys;
}

void CListedPeople::Add(const Keys& keys) {
    // The birthday key is stored even beside an address, so that a contact without an address can
    // still match.
    if (keys.hasAddress) m_keys.Insert(keys.address);
    m_keys.Insert(keys.birthday);
}

bool CListedPeople::IsListed(const Keys& keys) const {
    return m_keys.Contains(keys.hasAddress ? keys.address : keys.birthday);
}
