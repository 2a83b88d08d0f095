#include "data/line_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

#include "data/decimal.h"

namespace {

template <class Unit> bool IsLineEnd(Unit c) {
    return c == Unit('\r') || c == Unit('\n');
}

// The first line end in [p, end), or end.
template <class Unit> const Unit* FindLineEnd(const Unit* p, const Unit* end) {
    while (p < end && !IsLineEnd(*p))
        ++p;
    return p;
}

// Bytes eight at a time: a word holds CR or LF when one of its bytes,
// xor-ed with it, is zero.
template <> const char* FindLineEnd(const char* p, const char* end) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const auto hasZeroByte = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (hasZeroByte(word ^ (kOnes * '\r')) | hasZeroByte(word ^ (kOnes * '\n'))) break;
        p += 8;
    }
    while (p < end && !IsLineEnd(*p))
        ++p;
    return p;
}

// Where a run of text that may reach roomEnd has to end so that no
// character is cut: before the first unit in [from, end) whose character
// would reach past roomEnd, or whose length the block's units (up to
// blockEnd) cannot tell yet. Only the last few units before roomEnd can.
template <class Units>
int CharacterEnd(const typename Units::Unit* block, int from, int end, int roomEnd, int blockEnd) {
    if constexpr (Units::kLongest == 1) return end;
    for (int p = std::max(from, roomEnd - Units::kLongest); p < end; ++p) {
        const int length = Units::Length(block + p, block + blockEnd);
        if (length == 0 || p + length > roomEnd) return p;
    }
    return end;
}

} // namespace

std::u16string OverlongLineWarning(uint64_t line, int size) {
    std::u16string text = u"m_pBuffer overflow in line ";
    AppendDecimal(text, static_cast<int64_t>(line));
    text += u" (line length over ";
    AppendDecimal(text, size);
    text += u" chars)";
    return text;
}

template <class Units>
CBasicLineReader<Units>::CBasicLineReader(Opener open, WarningFn warn)
    : m_pBuffer(new Unit[kBufferSize]), m_open(std::move(open)), m_warn(std::move(warn)) {}

template <class Units> CBasicLineReader<Units>::~CBasicLineReader() = default;

template <class Units> bool CBasicLineReader<Units>::Open(const std::u16string& path) {
    return Open(m_open ? m_open(path) : nullptr);
}

template <class Units> bool CBasicLineReader<Units>::Open(std::unique_ptr<File> file) {
    m_File = std::move(file);
    m_nBytesRead = 0;
    m_nPos = 0;
    m_nLine = 0;
    m_nBlockStart = 0;
    m_nCutAt = UINT64_MAX;
    return m_File != nullptr;
}

template <class Units> void CBasicLineReader<Units>::Close() {
    m_File.reset();
    m_nBytesRead = 0;
    m_nPos = 0;
    m_nLine = 0;
    m_nBlockStart = 0;
    m_nCutAt = UINT64_MAX;
}

template <class Units> int CBasicLineReader<Units>::CharacterLength(bool& endOfFile) {
    Unit* const block = m_pBuffer.get();
    int length = Units::Length(block + m_nPos, block + m_nBytesRead);
    if (length != 0) return length;
    // The character runs past the block: its units stay, the file's next
    // ones follow them.
    const int kept = m_nBytesRead - m_nPos;
    std::memmove(block, block + m_nPos, static_cast<size_t>(kept) * sizeof(Unit));
    m_nBlockStart += static_cast<uint64_t>(m_nPos);
    m_nPos = 0;
    const int want = m_nBufferSize - kept;
    const int got = endOfFile || !m_File ? 0 : m_File->Read(block + kept, want);
    m_nBytesRead = kept + got;
    if (got < want) endOfFile = true;
    length = Units::Length(block, block + m_nBytesRead);
    // Still open at the end of the file: a broken character, read as the
    // units that are there.
    return length != 0 ? length : m_nBytesRead;
}

template <class Units> uint64_t CBasicLineReader<Units>::GetNextLine(Unit* buffer, int size) {
    assert(size >= 2);
    const int room = size - 1;
    int length = 0;
    buffer[0] = Unit(0);
    bool endOfFile = false;
    const auto deliver = [&](bool cut) {
        buffer[length] = Unit(0);
        m_nLineLength = length;
        m_bLinePiece = cut || m_nLineStart == m_nCutAt;
        if (cut) m_nCutAt = m_nBlockStart + static_cast<uint64_t>(m_nPos);
        return ++m_nLine;
    };
    for (;;) {
        if (m_nPos >= m_nBytesRead) {
            // The block is used up: the next one, unless this call already
            // saw the end of the file.
            if (endOfFile || !m_File) break;
            m_nBlockStart += static_cast<uint64_t>(m_nBytesRead);
            m_nBytesRead = m_File->Read(m_pBuffer.get(), m_nBufferSize);
            m_nPos = 0;
            if (m_nBytesRead == 0) break;
            if (m_nBytesRead < m_nBufferSize) endOfFile = true;
        }
        while (m_nPos < m_nBytesRead) {
            // A character longer than the whole buffer is cut after all, so
            // that every call moves on.
            if (length > 0 && length + Units::kLongest > room && length + CharacterLength(endOfFile) > room) {
                // Overlong: the unit (or character) that does not fit starts
                // the next line.
                if (m_warn) m_warn(OverlongLineWarning(m_nLine + 1, size));
                return deliver(true);
            }
            const Unit* block = m_pBuffer.get();
            if (!IsLineEnd(block[m_nPos])) {
                // Copy the run of text up to a line end, the buffer's room or
                // a character that would not fit whole.
                if (length == 0) m_nLineStart = m_nBlockStart + static_cast<uint64_t>(m_nPos);
                const int roomEnd = m_nPos + (room - length);
                const int limit = std::min(m_nBytesRead, roomEnd);
                int end = static_cast<int>(FindLineEnd(block + m_nPos + 1, block + limit) - block);
                end = CharacterEnd<Units>(block, m_nPos + 1, end, roomEnd, m_nBytesRead);
                std::memcpy(buffer + length, block + m_nPos,
                            static_cast<size_t>(end - m_nPos) * sizeof(Unit));
                length += end - m_nPos;
                m_nPos = end;
                continue;
            }
            // Two line-end units in a row inside the block are one line end;
            // when they open the call, they stand for a blank line.
            if (m_nPos + 1 < m_nBytesRead && IsLineEnd(block[m_nPos + 1])) {
                if (length == 0) ++m_nLine;
                ++m_nPos;
            }
            // The last line-end unit stays unread; the next call passes
            // over it.
            if (length > 0) return deliver(false);
            ++m_nPos;
        }
    }
    if (length > 0) return deliver(false);
    m_nLine = 0;
    return 0;
}

template class CBasicLineReader<AnsiUnits>;
template class CBasicLineReader<Utf8Units>;
template class CBasicLineReader<Utf16Units>;
