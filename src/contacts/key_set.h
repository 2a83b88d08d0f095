#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A set of 64-bit keys in one array (open addressing, linear probing): a
// copy is one block and a lookup touches one or two cache lines, where a
// node-based set allocates every key.
class CKeySet {
  public:
    void Reserve(size_t keys);
    void Insert(uint64_t key);
    bool Contains(uint64_t key) const;

  private:
    size_t Slot(uint64_t key) const;
    void Grow(size_t slots);

    // 0 marks a free slot; the key 0 itself is kept aside.
    std::vector<uint64_t> m_slots;
    size_t m_count = 0;
    bool m_hasZero = false;
};
