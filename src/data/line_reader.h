#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/byte_file.h"
#include "data/text_codecs.h"

// Shows one overlong-line warning (already formatted).
using WarningFn = std::function<void(const std::u16string& text)>;

// The units of one encoding as the line reader sees them, and how many of
// them, starting at a unit, belong to one character as the decoder reads it
// and so stay together when an overlong line is cut. Length looks at the
// units in [p, end) and returns 0 when they end before it can tell.

// Bytes of the ANSI code page: cut anywhere, as such lines always were.
struct AnsiUnits {
    using Unit = char;
    static constexpr int kLongest = 1;
    static constexpr int Length(const char*, const char*) { return 1; }
};

// Bytes of UTF-8: a well-formed character is never cut in two, nor the
// bytes of a broken one that the decoder reads as one U+FFFD.
struct Utf8Units {
    using Unit = char;
    static constexpr int kLongest = 4;
    static constexpr int Length(const char* p, const char* end) {
        const Utf8Lead lead = Utf8LeadOf(static_cast<unsigned char>(*p));
        int length = 1;
        for (; length < lead.length; ++length) {
            if (p + length == end) return 0;
            const auto b = static_cast<unsigned char>(p[length]);
            const bool fits = length == 1 ? b >= lead.low && b <= lead.high : b >= 0x80 && b <= 0xBF;
            if (!fits) break;
        }
        return length;
    }
};

// UTF-16 code units: a surrogate pair is never cut in two; a lone high
// surrogate is a character of its own.
struct Utf16Units {
    using Unit = char16_t;
    static constexpr int kLongest = 2;
    static constexpr int Length(const char16_t* p, const char16_t* end) {
        if (!IsHighSurrogate(*p)) return 1;
        if (p + 1 == end) return 0;
        return IsLowSurrogate(p[1]) ? 2 : 1;
    }
};

// Reads a file line by line through one block buffer. Lines come without
// their line ends; any run of CR and LF units ends a line, so blank lines
// never reach the caller. A line longer than the caller's buffer is cut, and
// each cut is warned about.
template <class Units> class CBasicLineReader {
  public:
    using Unit = typename Units::Unit;
    using File = CUnitFile<Unit>;
    using Opener = std::function<std::unique_ptr<File>(const std::u16string& path)>;
    static constexpr int kBufferSize = 2048;

    CBasicLineReader(Opener open, WarningFn warn);
    explicit CBasicLineReader(WarningFn warn) : CBasicLineReader(nullptr, std::move(warn)) {}
    CBasicLineReader(const CBasicLineReader&) = delete;
    CBasicLineReader& operator=(const CBasicLineReader&) = delete;
    ~CBasicLineReader();

    // False when the file cannot be opened.
    bool Open(const std::u16string& path);
    // Reads the file already open; false for none.
    bool Open(std::unique_ptr<File> file);
    // Fills buffer (size units, at least 2) with the next line, zero-terminated
    // and cut at size - 1 units, or fewer where a character would be cut.
    // Returns the number of the line, 1 or more, or 0 at the end of the file.
    // Throws CReadError when reading fails.
    uint64_t GetNextLine(Unit* buffer, int size);
    void Close();

    int BufferSize() const { return m_nBufferSize; }

    // Where the line that GetNextLine last delivered lies in the file: its
    // first unit's place, counted in units from the start of what the file
    // object reads, and its units, NULs included.
    uint64_t LineStart() const { return m_nLineStart; }
    int LineLength() const { return m_nLineLength; }
    // True when that line is a piece of an overlong line: cut at its end, or
    // begun where the line before it was cut.
    bool LinePiece() const { return m_bLinePiece; }

  private:
    // The length of the character at m_nPos, reading more of the file into
    // the block when its units run past the block's end.
    int CharacterLength(bool& endOfFile);

    const int m_nBufferSize = kBufferSize;
    std::unique_ptr<Unit[]> m_pBuffer;
    int m_nBytesRead = 0; // units, in the UTF-16 reader
    int m_nPos = 0;
    uint64_t m_nBlockStart = 0; // the place in the file of the block's first unit
    uint64_t m_nLineStart = 0;
    int m_nLineLength = 0;
    bool m_bLinePiece = false;
    uint64_t m_nCutAt = UINT64_MAX; // where the last cut line was cut
    // 64-bit: a line number never wraps to the 0 that means end of file.
    uint64_t m_nLine = 0;
    std::unique_ptr<File> m_File;
    Opener m_open;
    WarningFn m_warn;
};

using CLineReader = CBasicLineReader<AnsiUnits>;

extern template class CBasicLineReader<AnsiUnits>;
extern template class CBasicLineReader<Utf8Units>;
extern template class CBasicLineReader<Utf16Units>;

// "m_pBuffer overflow in line <line> (line length over <size> chars)"
std::u16string OverlongLineWarning(uint64_t line, int size);
