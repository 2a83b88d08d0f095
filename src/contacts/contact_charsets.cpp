/*
 * Decodes bytes of a contacts file to UTF-16, either by a character set's name or by looking at
 * the bytes themselves. Decode keeps the decoders it finds in m_found for later calls, while
 * DecodeUnnamed leaves that map alone.
 */
#include "contacts/contact_charsets.h"

#include "data/text_codecs.h"
#include "data/text_encoding.h"

namespace {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

bool CContactCharsets::Decode(std::string_view charset, std::string_view bytes, std::u16string& out) {
    const std::string name = AsciiLower(charset);
    auto found = m_found.find(name);
    if (found == m_found.end()) {
        DecodeIntoFn decode;
        if (const TextDecoder own = DecoderForName(name))
            decode = own;
        else if (m_decoding.charset)
            decode = m_decoding.charset(name);
        // Unknown names are stored too, as empty functions, so a repeat fails without asking the
        // platform again.
        found = m_found.emplace(name, std::move(decode)).first;
    }
    if (!found->second) return false;
    found->second(bytes, out);
    return true;
}

void CContactCharsets::DecodeUnnamed(std::string_view bytes, std::u16string& out) const {
    if (!m_decoding.ansi || IsWellFormedUtf8(bytes))
        DecodeUtf8(bytes, out);
    else
        m_decoding.ansi(bytes, out);
}
