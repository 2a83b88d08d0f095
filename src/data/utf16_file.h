#pragma once
#include <cstdint>
#include <memory>

#include "data/byte_file.h"

// The UTF-16 code units of a byte file, in either byte order. A last byte
// without its partner reads as one U+FFFD.
class CUtf16File final : public CUnitFile<char16_t> {
  public:
    CUtf16File(CByteFile& bytes, bool bigEndian) : m_bytes(bytes), m_bBigEndian(bigEndian) {}

    int Read(char16_t* buffer, int count) override;
    // The units read so far; and whether the last of them stands for a last
    // byte without its partner.
    uint64_t UnitsRead() const { return m_nUnits; }
    bool EndsInHalfUnit() const { return m_bHalf; }

  private:
    CByteFile& m_bytes;
    bool m_bBigEndian;
    bool m_bEnded = false;
    bool m_bHalf = false;
    uint64_t m_nUnits = 0;
};
