// Fuzz target: what a popup's e-mail link hands to the shell. Checks that
// the answer is nothing, a "mailto:" link or an http(s) address, each
// exactly when it should be; that a mailto: link holds only letters, digits,
// "-._~", "@" and well-formed percent escapes, and that decoding them gives
// back the whole text as UTF-8 (so nothing of it was lost or added); and
// that a web address holds only characters a URL may hold, starts with the
// text's own scheme and host, and is the text itself when the text needed
// no escaping.
//
// Input: byte 0 chooses how bytes become the text (see TextFromBytes), the
// rest is the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/text_codecs.h"
#include "fuzz_support.h"
#include "reminders/mail_link.h"

namespace {

bool IsAsciiAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsMailCharacter(char16_t c) {
    return IsAsciiAlnum(c) || std::u16string_view(u"-._~@").find(c) != std::u16string_view::npos;
}

bool IsUrlCharacter(char16_t c) {
    return IsAsciiAlnum(c) ||
           std::u16string_view(u"-._~:/?#[]@!$&'()*+,;=%").find(c) != std::u16string_view::npos;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1; // escapes are written with upper-case digits only
}

// The bytes of a text of mail characters and percent escapes; false when a
// character is not allowed or an escape is cut or ill-formed.
bool PercentDecode(std::u16string_view text, std::string& bytes) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            if (!IsMailCharacter(text[i])) return false;
            bytes += static_cast<char>(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] + 32) : text[i];
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

// The length of the text's web scheme ("http://" or "https://") when a host
// follows it, otherwise 0.
size_t WebSchemeLength(std::u16string_view text) {
    for (std::u16string_view scheme : {u"http://", u"https://"}) {
        if (StartsWithNoCase(text, scheme) && text.size() > scheme.size() && text[scheme.size()] != u'/')
            return scheme.size();
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return -1;
    const std::u16string text = TextFromBytes(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), TextFormFrom(data[0]));
    const std::optional<std::u16string> target = MailLinkTarget(text);
    auto shown = [&] { return Shown(text) + " gave " + (target ? Shown(*target) : std::string("nothing")); };

    const bool address = text.find(u'@') != std::u16string::npos;
    const size_t scheme = WebSchemeLength(text);
    if (text.empty() || (!address && scheme == 0)) {
        FUZZ_CHECK(!target, "only an address or a web page opens: " + shown());
        return 0;
    }
    FUZZ_CHECK(target.has_value(), "nothing for " + shown());
    const std::u16string& link = *target;

    if (address) {
        const std::u16string_view prefix = u"mailto:";
        FUZZ_CHECK(link.compare(0, prefix.size(), prefix) == 0, "not a mailto: link: " + shown());
        std::string bytes;
        FUZZ_CHECK(PercentDecode(std::u16string_view(link).substr(prefix.size()), bytes),
                   "a character or escape outside the allowed set: " + shown());
        // Unpaired surrogates are written as U+FFFD, as everywhere else.
        FUZZ_CHECK(bytes == Utf16ToUtf8(text), "the address does not decode to the text: " + shown());
        return 0;
    }

    for (char16_t c : link)
        FUZZ_CHECK(IsUrlCharacter(c), "a character a URL cannot hold: " + shown());
    FUZZ_CHECK(link.size() >= text.size(), "the address lost characters: " + shown());
    // The scheme stays as written, and a host still follows it.
    FUZZ_CHECK(link.compare(0, scheme, text, 0, scheme) == 0 && link.size() > scheme && link[scheme] != u'/',
               "scheme or host changed: " + shown());
    bool plain = true;
    for (char16_t c : text)
        plain = plain && IsUrlCharacter(c);
    if (plain) FUZZ_CHECK(link == text, "a plain address was changed: " + shown());
    return 0;
}
