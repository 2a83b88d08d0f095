#include "cli/code_page_iconv.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <string>

namespace {

// One conversion to UTF-16LE, owned.
class CIconv {
  public:
    explicit CIconv(iconv_t cd) : m_cd(cd) {}
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;
    ~CIconv() { iconv_close(m_cd); }

    void Decode(std::string_view bytes, std::u16string& out);

  private:
    void AppendReplacement(size_t& at);

    iconv_t m_cd;
    std::string m_bytes; // UTF-16LE
};

void CIconv::AppendReplacement(size_t& at) {
    if (m_bytes.size() < at + 2) m_bytes.resize(at + 16);
    m_bytes[at++] = '\xFD';
    m_bytes[at++] = '\xFF';
}

void CIconv::Decode(std::string_view bytes, std::u16string& out) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // the initial state
    // Four bytes of UTF-16 per input byte are enough but for the shift
    // sequence at the end; iconv says when they are not.
    m_bytes.resize(4 * bytes.size() + 16);
    size_t at = 0;
    auto* in = const_cast<char*>(bytes.data()); // iconv's interface; it does not write the input
    size_t inLeft = bytes.size();
    for (;;) {
        char* to = m_bytes.data() + at;
        size_t toLeft = m_bytes.size() - at;
        // Once the input is converted, one more call returns to the initial
        // state, writing what that takes.
        const bool closing = inLeft == 0;
        const size_t done =
            closing ? iconv(m_cd, nullptr, nullptr, &to, &toLeft) : iconv(m_cd, &in, &inLeft, &to, &toLeft);
        const int error = errno;
        at = static_cast<size_t>(to - m_bytes.data());
        if (done != static_cast<size_t>(-1)) {
            if (closing) break;
            continue;
        }
        if (error == E2BIG) {
            m_bytes.resize(2 * m_bytes.size());
            continue;
        }
        // EILSEQ: a sequence it cannot convert, passed over one byte at a
        // time; EINVAL: one that the line's end cuts short.
        AppendReplacement(at);
        if (closing) break;
        if (error == EINVAL) {
            inLeft = 0;
        } else {
            ++in;
            --inLeft;
        }
    }
    out.resize(at / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(m_bytes[2 * i]) |
                                       static_cast<unsigned char>(m_bytes[2 * i + 1]) << 8);
    }
}

} // namespace

DecodeIntoFn IconvDecoder(std::string_view name) {
    // An empty name would be the locale's own code page.
    if (name.empty()) return nullptr;
    const iconv_t cd = iconv_open("UTF-16LE", std::string(name).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    auto conversion = std::make_shared<CIconv>(cd);
    return [conversion](std::string_view bytes, std::u16string& out) { conversion->Decode(bytes, out); };
}
