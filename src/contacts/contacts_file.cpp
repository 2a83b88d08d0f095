/*
 * Finds out the encoding and the kind of a contacts file and passes its text to the right reader.
 * A byte-order mark is dealt with first, so that the test for a vCard sees plain text. What is not
 * a vCard is tried as CSV, and if that fails too the result holds only a problem text.
 */
#include "contacts/contacts_file.h"

#include <string>

#include "contacts/contact_charsets.h"
#include "contacts/contacts_csv.h"
#include "contacts/vcard_reader.h"
#include "data/text_codecs.h"
#include "data/text_encoding.h"

namespace {

// The text of a file with a UTF-16 mark, as UTF-8.
std::string Utf16ToUtf8Text(std::string_view bytes, bool bigEndian) {
    // An odd last byte is dropped: 5 bytes make 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]),
                   b = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        units[i] = static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a);
    }
    std::u16string text;
    DecodeUtf16Units(units, text);
    return Utf16ToUtf8(text);
}

} // namespace

ContactsRead ReadContactsFile(std::string_view bytes, const ContactDecoding& decoding) {
    ContactsRead read;
    // Owns the characters that text points to after a conversion, so it must outlive every use of
    // text.
    std::string converted;
    std::string_view text = bytes;
    bool unicode = true;
    if (const size_t mark = MarkLength(TextEncoding::Utf8, bytes)) {
        text.remove_prefix(mark);
    } else if (const size_t le = MarkLength(TextEncoding::Utf16Le, bytes)) {
        converted = Utf16ToUtf8Text(bytes.substr(le), false);
        text = converted;
    } else if (const size_t be = MarkLength(TextEncoding::Utf16Be, bytes)) {
        converted = Utf16ToUtf8Text(bytes.substr(be), true);
        text = converted;
    } else {
        unicode = false;
    }

    if (LooksLikeVCard(text)) {
        // Without a mark the bytes go on undecoded, since each value may name its own charset.
        ReadVCards(text, unicode, decoding, read);
        return read;
    }
    if (!unicode) {
        // A CSV file is one text: UTF-8 when it all is, else ANSI.
        std::u16string decoded;
        CContactCharsets(decoding).DecodeUnnamed(text, decoded);
        converted = Utf16ToUtf8(decoded);
        text = converted;
    }
    if (ReadContactsCsv(text, read) == CsvKind::Unknown) {
        read = ContactsRead{};
        read.problem = "this is not a contacts file that can be read: a vCard file (.vcf) or a CSV export "
                       "of Google Contacts or Outlook with a Birthday column is needed";
    }
    return read;
}
