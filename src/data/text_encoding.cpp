/*
 * Tells the encoding of a text from its bytes, whole or fed in pieces. A mark at the start decides
 * first; without one, well-formed UTF-8 with at least one multi-byte sequence is taken as UTF-8,
 * and anything else as Ansi. The detector keeps the first three bytes to look for the mark and
 * passes what it is fed to a UTF-8 validator until the answer is settled. Both keep their state
 * between calls, so the pieces must come in file order.
 */
#include "data/text_encoding.h"

#include <cstring>

#include "data/text_codecs.h"

namespace {

constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kUtf16LeMark[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BeMark[] = {0xFE, 0xFF};

template <size_t N> bool StartsWith(const unsigned char* bytes, size_t size, const unsigned char (&mark)[N]) {
    // The size is tested first, so that input shorter than the mark is not read past its end.
    return size >= N && std::memcmp(bytes, mark, N) == 0;
}

bool StartsWith(std::string_view bytes, TextEncoding encoding) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (encoding) {
    case TextEncoding::Utf8:
        return StartsWith(p, bytes.size(), kUtf8Mark);
    case TextEncoding::Utf16Le:
        return StartsWith(p, bytes.size(), kUtf16LeMark);
    case TextEncoding::Utf16Be:
        return StartsWith(p, bytes.size(), kUtf16BeMark);
    case TextEncoding::Ansi:
        break;
    }
    return false;
}

// The encoding whose mark starts bytes, if any.
bool MarkedEncoding(std::string_view bytes, TextEncoding& encoding) {
    // The three marks differ in their first byte, so the order of the tests does not matter.
    for (TextEncoding marked : {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        if (StartsWith(bytes, marked)) {
            encoding = marked;
            return true;
        }
    }
    return false;
}

// The top bit of each of eight bytes. A word that shares no bit with it is all ASCII, whatever the
// machine's byte order.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

} // namespace

size_t MarkLength(TextEncoding encoding, std::string_view bytes) {
    if (!StartsWith(bytes, encoding)) return 0;
    // Both UTF-16 marks are two bytes long, so one size serves for either.
    return encoding == TextEncoding::Utf8 ? sizeof kUtf8Mark : sizeof kUtf16LeMark;
}

bool CEncodingDetector::HeadIsMark() const {
    TextEncoding ignored;
    return MarkedEncoding({reinterpret_cast<const char*>(m_head), m_nHead}, ignored);
}

void CEncodingDetector::FeedHead(std::string_view& bytes) {
    // The first three bytes are kept to find a mark, whatever the pieces.
    while (m_nHead < sizeof m_head && !bytes.empty()) {
        m_head[m_nHead++] = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
    }
}

void CEncodingDetector::Feed(std::string_view bytes) {
    const size_t headBefore = m_nHead;
    FeedHead(bytes);
    // FeedHead has taken these bytes off the front, so the validator gets them from m_head, and
    // only those new in this call. With pieces of two and five bytes, the second call passes one
    // head byte here and the other four below.
    m_utf8.Feed(m_head + headBefore, m_head + m_nHead);
    if (Decided()) return;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    m_utf8.Feed(p, p + bytes.size());
}

// A sequence may be split between two calls: m_nPending, m_low and m_high carry over what its next
// byte must be.
void CUtf8Validator::Feed(const unsigned char* p, const unsigned char* end) {
    while (p < end && !m_bIllFormed) {
        if (m_nPending == 0) {
            // Runs of ASCII eight bytes at a time.
            while (end - p >= 8) {
                uint64_t word;
                // Copied because p need not be aligned for a 64-bit read.
                std::memcpy(&word, p, sizeof word);
                if (word & kHighBits) break;
                p += 8;
            }
            // The run of ASCII may have used up the input, and the next line reads a byte.
            if (p == end) break;
            const Utf8Lead lead = Utf8LeadOf(*p++);
            if (lead.length == 0) {
                m_bIllFormed = true;
            } else if (lead.length > 1) {
                m_bMultiByte = true;
                m_nPending = lead.length - 1;
                m_low = lead.low;
                m_high = lead.high;
            }
            continue;
        }
        if (*p < m_low || *p > m_high) {
            m_bIllFormed = true;
            break;
        }
        ++p;
        --m_nPending;
        // The lead narrows only the byte right after it; later ones have the full continuation
        // range.
        m_low = 0x80;
        m_high = 0xBF;
    }
}

bool CEncodingDetector::Decided() const {
    // A mark settles it; so does an ill-formed byte once the head can no
    // longer turn out to be a mark.
    if (HeadIsMark()) return true;
    // FF alone is already ill-formed UTF-8 but may still be followed by FE, so a head that is not
    // yet full leaves the question open.
    return m_utf8.IllFormed() && m_nHead == sizeof m_head;
}

TextEncoding CEncodingDetector::Result() const {
    TextEncoding marked;
    // A mark outweighs the content: after a UTF-8 mark the answer is Utf8 even if later bytes are
    // ill-formed.
    if (MarkedEncoding({reinterpret_cast<const char*>(m_head), m_nHead}, marked)) return marked;
    // Plain ASCII has no multi-byte sequence and so counts as Ansi.
    return m_utf8.WellFormed() && m_utf8.MultiByte() ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

bool IsWellFormedUtf8(std::string_view bytes) {
    CUtf8Validator validator;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    validator.Feed(p, p + bytes.size());
    return validator.WellFormed();
}

TextEncoding DetectEncoding(std::string_view bytes) {
    CEncodingDetector detector;
    detector.Feed(bytes);
    return detector.Result();
}
