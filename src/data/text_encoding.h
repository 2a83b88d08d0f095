#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// How the bytes of the data file stand for its text.
enum class TextEncoding {
    Ansi, // the 8-bit code page of the user's locale
    Utf8,
    Utf16Le,
    Utf16Be,
};

// The length of the encoding's byte-order mark when bytes start with it,
// otherwise 0 (the ANSI code page has none).
size_t MarkLength(TextEncoding encoding, std::string_view bytes);

// Checks bytes fed in pieces of any size for well-formed UTF-8.
class CUtf8Validator {
  public:
    void Feed(const unsigned char* p, const unsigned char* end);
    // True when everything fed is well-formed UTF-8, no sequence left open.
    bool WellFormed() const { return !m_bIllFormed && m_nPending == 0; }
    bool IllFormed() const { return m_bIllFormed; }
    // True once a character of more than one byte has been seen.
    bool MultiByte() const { return m_bMultiByte; }

  private:
    // The continuation bytes still due, and the range of the next one.
    int m_nPending = 0;
    unsigned char m_low = 0x80, m_high = 0xBF;
    bool m_bIllFormed = false;
    bool m_bMultiByte = false;
};

bool IsWellFormedUtf8(std::string_view bytes);

// Decides the encoding of a file from its bytes, fed in pieces of any size:
// - a UTF-8 byte-order mark: UTF-8;
// - a UTF-16 little- or big-endian mark: UTF-16 in that byte order;
// - no mark: UTF-8 when all the bytes are well-formed UTF-8 and at least one
//   character takes more than one byte, otherwise the ANSI code page. An
//   ANSI file whose bytes happen to be well-formed UTF-8 reads as UTF-8.
class CEncodingDetector {
  public:
    void Feed(std::string_view bytes);
    // True once no further bytes can change the result.
    bool Decided() const;
    // The encoding of the bytes fed so far, taken as the whole file.
    TextEncoding Result() const;

  private:
    void FeedHead(std::string_view& bytes);
    bool HeadIsMark() const;

    unsigned char m_head[3] = {};
    size_t m_nHead = 0;
    CUtf8Validator m_utf8;
};

// The encoding of a whole file's bytes.
TextEncoding DetectEncoding(std::string_view bytes);
