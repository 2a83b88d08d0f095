#include "cli/cli_encoding.h"

#include <string>

#include "data/text_codecs.h"

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NameIs(std::string_view name, std::string_view expected) {
    if (name.size() != expected.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (AsciiLower(name[i]) != expected[i]) return false;
    }
    return true;
}

} // namespace

bool KeepsAscii(const DecodeIntoFn& decode) {
    static constexpr char kProbe[] = "\r\n;=[]0123456789 .-@ABCXYZabcxyz";
    std::u16string text;
    decode(kProbe, text);
    const std::string_view probe(kProbe);
    return text == std::u16string(probe.begin(), probe.end());
}

std::optional<DataFileDecoding> ForcedDecoding(std::string_view name, const CodePageFn& codePage) {
    if (NameIs(name, "utf-8") || NameIs(name, "utf8")) return DataFileDecoding{TextEncoding::Utf8, nullptr};
    if (NameIs(name, "utf-16le")) return DataFileDecoding{TextEncoding::Utf16Le, nullptr};
    if (NameIs(name, "utf-16be")) return DataFileDecoding{TextEncoding::Utf16Be, nullptr};
    if (const TextDecoder table = DecoderForName(name))
        return DataFileDecoding{TextEncoding::Ansi, table, true};
    DecodeIntoFn decode = codePage ? codePage(name) : nullptr;
    if (!decode || !KeepsAscii(decode)) return std::nullopt;
    return DataFileDecoding{TextEncoding::Ansi, std::move(decode)};
}
