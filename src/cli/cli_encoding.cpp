/*
 * Turns the name given with --encoding into a decoder, trying the Unicode readers first, then the
 * built-in tables, then the platform's code pages.
 */
#include "cli/cli_encoding.h"

#include <string>

#include "data/text_codecs.h"

bool KeepsAscii(const DecodeIntoFn& decode) {
    static constexpr char kProbe[] = "\r\n;=[]0123456789 .-@ABCXYZabcxyz";
    std::u16string text;
    decode(kProbe, text);
    const std::string_view probe(kProbe);
    return text == std::u16string(probe.begin(), probe.end());
}

std::optional<DataFileDecoding> ForcedDecoding(std::string_view name, const CodePageFn& codePage) {
    if (EncodingNameIs(name, "utf-8") || EncodingNameIs(name, "utf8"))
        return DataFileDecoding{TextEncoding::Utf8, nullptr};
    if (EncodingNameIs(name, "utf-16le")) return DataFileDecoding{TextEncoding::Utf16Le, nullptr};
    if (EncodingNameIs(name, "utf-16be")) return DataFileDecoding{TextEncoding::Utf16Be, nullptr};
    if (const TextDecoder table = DecoderForName(name))
        return DataFileDecoding{TextEncoding::Ansi, table, true};
    DecodeIntoFn decode = codePage ? codePage(name) : nullptr;
    // An EBCDIC page, for one, turns the probe's bytes into other characters and is refused: the
    // data file's separators would not be found.
    if (!decode || !KeepsAscii(decode)) return std::nullopt;
    return DataFileDecoding{TextEncoding::Ansi, std::move(decode)};
}
