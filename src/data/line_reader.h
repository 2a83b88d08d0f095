#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/byte_file.h"

// Shows one overlong-line warning (already formatted).
using WarningFn = std::function<void(const std::u16string& text)>;

// Reads a file line by line through one block buffer. Lines come without
// their line ends; any run of CR and LF bytes ends a line, so blank lines
// never reach the caller. A line longer than the caller's buffer is cut, and
// each cut is warned about.
class CLineReader {
  public:
    static constexpr int kBufferSize = 2048;

    CLineReader(ByteFileOpener open, WarningFn warn);
    CLineReader(const CLineReader&) = delete;
    CLineReader& operator=(const CLineReader&) = delete;
    ~CLineReader();

    // False when the file cannot be opened.
    bool Open(const std::u16string& path);
    // Fills buffer (size bytes, at least 2) with the next line, zero-terminated
    // and cut at size - 1 bytes. Returns the number of the line, 1 or more,
    // or 0 at the end of the file. Throws CReadError when reading fails.
    uint64_t GetNextLine(char* buffer, int size);
    void Close();

    int BufferSize() const { return m_nBufferSize; }

  private:
    const int m_nBufferSize = kBufferSize;
    std::unique_ptr<char[]> m_pBuffer;
    int m_nBytesRead = 0;
    int m_nPos = 0;
    // 64-bit: a line number never wraps to the 0 that means end of file.
    uint64_t m_nLine = 0;
    std::unique_ptr<CByteFile> m_File;
    ByteFileOpener m_open;
    WarningFn m_warn;
};

// "m_pBuffer overflow in line <line> (line length over <size> chars)"
std::u16string OverlongLineWarning(uint64_t line, int size);
