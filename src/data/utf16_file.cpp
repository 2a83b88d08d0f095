#include "data/utf16_file.h"

int CUtf16File::Read(char16_t* buffer, int count) {
    if (m_bEnded || count <= 0) return 0;
    // The bytes are read into the units' own room: each unit takes the
    // place of the two bytes it is made of.
    char* const bytes = reinterpret_cast<char*>(buffer);
    const int got = m_bytes.Read(bytes, count * 2);
    const int units = got / 2;
    for (int i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        buffer[i] = m_bBigEndian ? static_cast<char16_t>(first << 8 | second)
                                 : static_cast<char16_t>(second << 8 | first);
    }
    if (got < count * 2) m_bEnded = true;
    if (got % 2 == 0) {
        m_nUnits += static_cast<uint64_t>(units);
        return units;
    }
    buffer[units] = 0xFFFD;
    m_bHalf = true;
    m_nUnits += static_cast<uint64_t>(units) + 1;
    return units + 1;
}
