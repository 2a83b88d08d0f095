#include "data/line_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "data/decimal.h"

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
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

CLineReader::CLineReader(ByteFileOpener open, WarningFn warn)
    : m_pBuffer(new char[kBufferSize]), m_open(std::move(open)), m_warn(std::move(warn)) {}

CLineReader::~CLineReader() = default;

bool CLineReader::Open(const std::u16string& path) {
    m_File = m_open(path);
    m_nBytesRead = 0;
    m_nPos = 0;
    m_nLine = 0;
    return m_File != nullptr;
}

void CLineReader::Close() {
    m_File.reset();
    m_nBytesRead = 0;
    m_nPos = 0;
    m_nLine = 0;
}

uint64_t CLineReader::GetNextLine(char* buffer, int size) {
    assert(size >= 2);
    int length = 0;
    buffer[0] = '\0';
    bool endOfFile = false;
    for (;;) {
        if (m_nPos >= m_nBytesRead) {
            // The block is used up: the next one, unless this call already
            // saw the end of the file.
            if (endOfFile || !m_File) break;
            m_nBytesRead = m_File->Read(m_pBuffer.get(), m_nBufferSize);
            m_nPos = 0;
            if (m_nBytesRead == 0) break;
            if (m_nBytesRead < m_nBufferSize) endOfFile = true;
        }
        while (m_nPos < m_nBytesRead) {
            if (length == size - 1) {
                // Overlong: the byte that does not fit starts the next line.
                ++m_nLine;
                if (m_warn) m_warn(OverlongLineWarning(m_nLine, size));
                buffer[length] = '\0';
                return m_nLine;
            }
            const char* block = m_pBuffer.get();
            if (!IsLineEnd(block[m_nPos])) {
                // Copy the run of text up to a line end or the buffer's room.
                int limit = std::min(m_nBytesRead, m_nPos + (size - 1 - length));
                int end = m_nPos + 1;
                while (end < limit && !IsLineEnd(block[end]))
                    ++end;
                std::memcpy(buffer + length, block + m_nPos, static_cast<size_t>(end - m_nPos));
                length += end - m_nPos;
                m_nPos = end;
                continue;
            }
            // Two line-end bytes in a row inside the block are one line end;
            // when they open the call, they stand for a blank line.
            if (m_nPos + 1 < m_nBytesRead && IsLineEnd(block[m_nPos + 1])) {
                if (length == 0) ++m_nLine;
                ++m_nPos;
            }
            if (length > 0) {
                // The last line-end byte stays unread; the next call passes
                // over it.
                buffer[length] = '\0';
                return ++m_nLine;
            }
            ++m_nPos;
        }
    }
    if (length > 0) {
        buffer[length] = '\0';
        return ++m_nLine;
    }
    m_nLine = 0;
    return 0;
}
