#pragma once
#include <map>
#include <string>
#include <string_view>

#include "contacts/contact.h"

// The character sets a contacts file names, each looked up once: UTF-8,
// windows-1252 and ISO 8859-1 by the program's own decoders, any other
// through the platform.
class CContactCharsets {
  public:
    explicit CContactCharsets(const ContactDecoding& decoding) : m_decoding(decoding) {}

    // The bytes in the character set named charset; false when neither the
    // program nor the platform knows the name.
    bool Decode(std::string_view charset, std::string_view bytes, std::u16string& out);
    // Bytes whose character set nothing names: UTF-8 when they are
    // well-formed UTF-8, otherwise the ANSI code page.
    void DecodeUnnamed(std::string_view bytes, std::u16string& out) const;

  private:
    const ContactDecoding& m_decoding;
    std::map<std::string, DecodeIntoFn> m_found; // by lower-case name; empty for unknown names
};
