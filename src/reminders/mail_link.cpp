#include "reminders/mail_link.h"

#include <cstdint>
#include <string>

namespace {

bool IsAsciiAlnum(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

bool IsUnreserved(char32_t c) {
    return IsAsciiAlnum(c) || c == U'-' || c == U'.' || c == U'_' || c == U'~';
}

// Characters a URL may hold as they are.
bool IsUrlCharacter(char32_t c) {
    // The percent sign is kept so that escapes already in a URL are not encoded twice: "%20" stays
    // "%20" and does not become "%2520".
    return IsUnreserved(c) ||
           std::u32string_view(U":/?#[]@!$&'()*+,;=%").find(c) != std::u32string_view::npos;
}

// Code points of the text; an unpaired surrogate becomes U+FFFD.
std::u32string CodePoints(std::u16string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of
            // i skips its second half.
            out.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Writes one code point as UTF-8 bytes, each as "%XX". U+00E9 takes the two-byte form C3 A9 and
// becomes "%C3%A9". Surrogates must not arrive here; CodePoints has replaced them.
void AppendEncoded(std::u16string& out, char32_t c) {
    std::uint8_t bytes[4];
    int count;
    if (c < 0x80) {
        bytes[0] = static_cast<std::uint8_t>(c);
        count = 1;
    } else if (c < 0x800) {
        bytes[0] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
        bytes[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        count = 2;
    } else if (c < 0x10000) {
        bytes[0] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
        bytes[1] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        count = 3;
    } else {
        bytes[0] = static_cast<std::uint8_t>(0xF0 | (c >> 18));
        bytes[1] = static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F));
        bytes[2] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
        bytes[3] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        count = 4;
    }
    static const char16_t hex[] = u"0123456789ABCDEF";
    for (int i = 0; i < count; ++i) {
        out.push_back(u'%');
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 0xF]);
    }
}

// `keep` may accept only characters that fit one UTF-16 unit, because a kept one is cast to
// char16_t; both predicates used here accept ASCII alone.
template <class Keep> std::u16string Encode(std::u16string_view text, Keep keep) {
    std::u16string out;
    for (char32_t c : CodePoints(text)) {
        if (keep(c))
            out.push_back(static_cast<char16_t>(c));
        else
            AppendEncoded(out, c);
    }
    return out;
}

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

std::optional<std::u16string> MailLinkTarget(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.find(u'@') != std::u16string_view::npos) {
        // Only letters, digits, "-._~" and the at sign stay: "?", "&", "=",
        // "#", "%" and "," could otherwise start headers or add recipients.
        return u"mailto:" + Encode(text, [](char32_t c) { return IsUnreserved(c) || c == U'@'; });
    }
    for (std::u16string_view scheme : {u"http://", u"https://"}) {
        // A host must follow: "http:///path" is no web address.
        if (StartsWithNoCase(text, scheme) && text.size() > scheme.size() && text[scheme.size()] != u'/')
            return Encode(text, IsUrlCharacter);
    }
    return std::nullopt;
}
