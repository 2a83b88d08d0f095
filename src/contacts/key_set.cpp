#include "contacts/key_set.h"

namespace {

// At most three slots in four are used, so that probes stay short.
size_t SlotsFor(size_t keys) {
    size_t slots = 16;
    while (slots / 4 * 3 < keys)
        slots *= 2;
    return slots;
}

} // namespace

void CKeySet::Reserve(size_t keys) {
    if (SlotsFor(keys) > m_slots.size()) Grow(SlotsFor(keys));
}

size_t CKeySet::Slot(uint64_t key) const {
    // Fibonacci hashing spreads keys whose low bits are alike.
    const size_t mask = m_slots.size() - 1;
    size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (m_slots[slot] != 0 && m_slots[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

void CKeySet::Grow(size_t slots) {
    std::vector<uint64_t> old(slots, 0);
    old.swap(m_slots);
    for (uint64_t key : old) {
        if (key != 0) m_slots[Slot(key)] = key;
    }
}

void CKeySet::Insert(uint64_t key) {
    if (key == 0) {
        m_hasZero = true;
        return;
    }
    if (SlotsFor(m_count + 1) > m_slots.size()) Grow(SlotsFor(m_count + 1));
    uint64_t& slot = m_slots[Slot(key)];
    if (slot == 0) ++m_count;
    slot = key;
}

bool CKeySet::Contains(uint64_t key) const {
    if (key == 0) return m_hasZero;
    return !m_slots.empty() && m_slots[Slot(key)] == key;
}
