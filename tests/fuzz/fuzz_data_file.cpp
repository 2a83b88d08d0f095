// Fuzz target: the data file from raw bytes, read as the program and
// fennora-cli read it. Checks
// - the line reader against a plain splitting of the bytes (texts, warnings,
//   line numbers), with the loader's buffer size or another one;
// - the record grammar against a plain split of each line into fields, that
//   the three line decoders agree on the file's structure, and that UTF-8
//   decoding loses nothing it need not;
// - the encoding the program decides on against a plain decision (byte-order
//   marks, then the C library's iconv on whether the bytes are UTF-8), and
//   the records and warnings read that way against the same bytes read in
//   the encoding decided, each row's texts included;
// - each record's row texts on a made-up today: a Days Left of 0-366 and an
//   age that agree with a day-by-day walk of the calendar for every real
//   date, texts that read back as the record's values for every other one;
// - the reminder rule, and fennora-cli's record store and list order.
//
// Input: an 8-byte header, then the file's bytes.
//   0-1  today's year, little-endian, modulo 10000
//   2    today's month, modulo 12
//   3    today's day, modulo the length of that month
//   4    bit 0: short dates; bits 1-2: the line decoder (see EncodingFor);
//        bit 3: check fennora-cli's store and list order too (their 1 MiB
//        block is costly under AddressSanitizer, so not on every input)
//   5-6  the reminders' lead time, signed 16-bit, little-endian
//   7    the buffer size of the line reader's own check (mostly 2048)

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/line_reader.h"
#include "data/text_codecs.h"
#include "data/text_encoding.h"
#include "data_file_rows.h"
#include "fuzz_support.h"
#include "memory_file.h"

namespace {

constexpr size_t kHeaderSize = 8;
constexpr int kLoaderSize = CLineReader::kBufferSize;

// What the header sets beyond the rows' setting.
struct Setting : RowSetting {
    uint8_t encoding = 0;
    bool cliOrder = false;
    int readerSize = kLoaderSize;
};

Setting SettingFrom(const uint8_t* header) {
    Setting setting;
    const int year = (header[0] | header[1] << 8) % 10000;
    const int month = 1 + header[2] % 12;
    setting.today = Date{year, month, 1 + header[3] % MonthLength(month, year)};
    setting.shortDates = header[4] & 1;
    setting.encoding = (header[4] >> 1) & 3;
    setting.cliOrder = header[4] & 8;
    setting.notifyDays = static_cast<int16_t>(header[5] | header[6] << 8);
    const uint8_t size = header[7];
    if (size >= 192)
        setting.readerSize = 1500 + (size - 192) * 40; // around the 2048-byte block
    else if (size >= 128)
        setting.readerSize = 2 + (size - 128); // tiny: many cuts from small inputs
    return setting;
}

// How the file's bytes become UTF-16 lines. This is the one place where the
// file's encoding is settled: the header chooses among the 8-bit decoders,
// and a decision made from the bytes themselves (which may also consume a
// byte-order mark) belongs here, before the lines are read.
struct Encoding {
    std::string_view bytes; // what the line reader reads
    TextDecoder decoder;    // how each of its lines is decoded
};

Encoding EncodingFor(std::string_view file, uint8_t choice) {
    static const TextDecoder decoders[4] = {DecodeWindows1252, DecodeLatin1, DecodeUtf8, DecodeWindows1252};
    return Encoding{file, decoders[choice & 3]};
}

// ---- The line reader -------------------------------------------------------

// One line as a plain splitting of the bytes finds it: a run of bytes other
// than CR and LF, cut into pieces of size - 1 bytes.
struct Piece {
    std::string_view text;
    bool warned;          // cut, and more bytes follow: the reader warns
    size_t lineEndsSoFar; // CR and LF bytes before the piece's end
};

std::vector<Piece> SplitIntoPieces(std::string_view file, int size) {
    std::vector<Piece> pieces;
    const size_t room = static_cast<size_t>(size) - 1;
    size_t lineEnds = 0;
    size_t i = 0;
    while (i < file.size()) {
        if (file[i] == '\r' || file[i] == '\n') {
            ++lineEnds;
            ++i;
            continue;
        }
        size_t end = file.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = file.size();
        for (size_t at = i; at < end; at += room) {
            const size_t length = std::min(room, end - at);
            pieces.push_back(
                {file.substr(at, length), length == room && at + length < file.size(), lineEnds});
        }
        i = end;
    }
    return pieces;
}

std::u16string ExpectedWarning(uint64_t line, int size) {
    const std::string text = "m_pBuffer overflow in line " + std::to_string(line) + " (line length over " +
                             std::to_string(size) + " chars)";
    return std::u16string(text.begin(), text.end());
}

void CheckLineReader(std::string_view file, int size) {
    std::vector<std::u16string> warnings;
    CLineReader reader(MemoryOpener({{u"f", std::string(file)}}),
                       [&warnings](const std::u16string& text) { warnings.push_back(text); });
    FUZZ_CHECK(reader.Open(u"f"), "a file in memory opens");
    const std::vector<Piece> pieces = SplitIntoPieces(file, size);
    std::vector<char> buffer(static_cast<size_t>(size), '\x7f');
    uint64_t previous = 0;
    for (size_t k = 0;; ++k) {
        const size_t warningsBefore = warnings.size();
        const uint64_t line = reader.GetNextLine(buffer.data(), size);
        auto where = [&] { return "size " + std::to_string(size) + ", delivery " + std::to_string(k); };
        if (line == 0) {
            FUZZ_CHECK(k == pieces.size(),
                       where() + ": ended early, " + std::to_string(pieces.size()) + " expected");
            FUZZ_CHECK(buffer[0] == '\0', where() + ": the buffer is emptied at the end");
            FUZZ_CHECK(warnings.size() == warningsBefore, where() + ": a warning at the end");
            break;
        }
        FUZZ_CHECK(k < pieces.size(), where() + ": more lines than the file holds");
        const Piece& piece = pieces[k];
        FUZZ_CHECK(std::memcmp(buffer.data(), piece.text.data(), piece.text.size()) == 0 &&
                       buffer[piece.text.size()] == '\0',
                   where() + ": the text differs from the file's");
        FUZZ_CHECK(line > previous, where() + ": line numbers go up");
        // Each delivery counts one line, each pair of line-end bytes at most one more.
        FUZZ_CHECK(line <= k + 1 + piece.lineEndsSoFar, where() + ": line " + std::to_string(line));
        previous = line;
        const size_t warned = warnings.size() - warningsBefore;
        FUZZ_CHECK(warned == (piece.warned ? 1u : 0u), where() + ": " + std::to_string(warned) + " warnings");
        if (piece.warned)
            FUZZ_CHECK(warnings.back() == ExpectedWarning(line, size),
                       where() + ": " + Shown(warnings.back()));
    }
    // The end stays the end.
    FUZZ_CHECK(reader.GetNextLine(buffer.data(), size) == 0 && buffer[0] == '\0', "a line after the end");
    reader.Close();
}

// ---- The record grammar ----------------------------------------------------

std::vector<CItem> ReadRecords(std::string_view file, TextDecoder decoder) {
    std::vector<CItem> items;
    const bool read = ReadDataFile(MemoryOpener({{u"f", std::string(file)}}), u"f", decoder, WarningFn(),
                                   [&items](const CItem& item) { items.push_back(item); });
    FUZZ_CHECK(read, "reading a file in memory cannot fail");
    return items;
}

// A record line split into its fields the plain way.
struct Fields {
    std::u16string_view key, name, date, gender, email;
};

enum class LineIs { Other, Record, End };

LineIs SplitRecordLine(std::u16string_view line, Fields& fields) {
    if (!line.empty() && line[0] == u';') return LineIs::Other;
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return LineIs::Other;
    if (equals == 0) return LineIs::End;
    std::vector<std::u16string_view> parts;
    std::u16string_view rest = line.substr(equals + 1);
    for (size_t at; parts.size() < 3 && (at = rest.find(u';')) != std::u16string_view::npos;) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    if (parts.size() < 3) return LineIs::Other;
    // The e-mail part loses its last character, the closing separator; a
    // surrogate pair is one character.
    size_t drop = rest.empty() ? 0 : 1;
    if (rest.size() >= 2 && rest.back() >= 0xDC00 && rest.back() <= 0xDFFF &&
        rest[rest.size() - 2] >= 0xD800 && rest[rest.size() - 2] <= 0xDBFF)
        drop = 2;
    fields = Fields{line.substr(0, equals), parts[0], parts[1], parts[2], rest.substr(0, rest.size() - drop)};
    return LineIs::Record;
}

int DigitsValue(std::u16string_view digits) {
    int value = 0;
    for (char16_t c : digits)
        value = value * 10 + (c - u'0');
    return value;
}

template <class Where> void CheckDate(std::u16string_view date, const CItem& item, Where where) {
    if (date.empty()) {
        FUZZ_CHECK(item.m_nDay == 0 && item.m_nMonth == 0 && item.m_nYear == 0,
                   where() + ": no date, yet values");
        return;
    }
    // Two characters give the day and the month, four the year.
    FUZZ_CHECK(item.m_nDay >= -9 && item.m_nDay <= 99, where() + ": day " + std::to_string(item.m_nDay));
    FUZZ_CHECK(item.m_nMonth >= -9 && item.m_nMonth <= 99,
               where() + ": month " + std::to_string(item.m_nMonth));
    FUZZ_CHECK(item.m_nYear >= -999 && item.m_nYear <= 9999,
               where() + ": year " + std::to_string(item.m_nYear));
    if (date.size() <= 3) FUZZ_CHECK(item.m_nMonth == 0, where() + ": a month from a short date");
    // The form that works: dd?mm?yyyy.
    if (date.size() == 10 && AllDigits(date.substr(0, 2)) && AllDigits(date.substr(3, 2)) &&
        AllDigits(date.substr(6, 4))) {
        FUZZ_CHECK(item.m_nDay == DigitsValue(date.substr(0, 2)) &&
                       item.m_nMonth == DigitsValue(date.substr(3, 2)) &&
                       item.m_nYear == DigitsValue(date.substr(6, 4)),
                   where() + ": " + Shown(date) + " read as " + std::to_string(item.m_nDay) + "." +
                       std::to_string(item.m_nMonth) + "." + std::to_string(item.m_nYear));
    }
}

// The UTF-8 line decoder gives well-formed UTF-16, at most one unit per
// byte; where it replaced nothing, the text is exactly the bytes it came
// from, written back as UTF-8.
void CheckUtf8Decoding(std::string_view bytes) {
    std::u16string text;
    DecodeUtf8(bytes, text);
    auto shown = [&] { return Shown(text); };
    FUZZ_CHECK(text.size() <= bytes.size(), "UTF-8: more units than bytes: " + shown());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF,
                   low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        FUZZ_CHECK(!low, "UTF-8: an unpaired low surrogate: " + shown());
        if (high) {
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF,
                       "UTF-8: an unpaired high surrogate: " + shown());
            ++i;
        }
    }
    if (text.find(u'\uFFFD') == std::u16string::npos)
        FUZZ_CHECK(Utf16ToUtf8(text) == bytes, "UTF-8: not the bytes it came from: " + shown());
}

// The records the loader gives, field by field against the plain split of
// the same lines.
void CheckRecords(std::string_view file, TextDecoder decoder, const std::vector<CItem>& items) {
    size_t next = 0;
    std::u16string line;
    for (const Piece& piece : SplitIntoPieces(file, kLoaderSize)) {
        // A NUL byte ends the line for the loader.
        const std::string_view bytes = piece.text.substr(0, piece.text.find('\0'));
        decoder(bytes, line);
        CheckUtf8Decoding(bytes);
        Fields fields;
        const LineIs kind = SplitRecordLine(line, fields);
        if (kind == LineIs::End) break;
        if (kind == LineIs::Other) continue;
        auto where = [&, index = next] { return "record " + std::to_string(index) + " from " + Shown(line); };
        FUZZ_CHECK(next < items.size(), where() + ": missing");
        const CItem& item = items[next++];
        FUZZ_CHECK(item.m_strName == fields.name, where() + ": name " + Shown(item.m_strName));
        FUZZ_CHECK(item.m_strEmail == fields.email, where() + ": e-mail " + Shown(item.m_strEmail));
        FUZZ_CHECK(item.m_bMale == (fields.gender == u"1"), where() + ": gender");
        if (AllDigits(fields.key) && fields.key.size() <= 9)
            FUZZ_CHECK(item.m_nNumber == DigitsValue(fields.key),
                       where() + ": number " + std::to_string(item.m_nNumber));
        CheckDate(fields.date, item, where);
    }
    FUZZ_CHECK(next == items.size(), std::to_string(items.size() - next) + " records from nowhere");
}

// Every decoder keeps ASCII bytes as they are and in their order, so the
// file's structure cannot depend on the decoder; Latin-1 and code page 1252
// also keep every position.
void CheckDecodersAgree(const std::vector<CItem>& cp1252, const std::vector<CItem>& latin1,
                        const std::vector<CItem>& utf8) {
    FUZZ_CHECK(cp1252.size() == latin1.size() && cp1252.size() == utf8.size(),
               "records: " + std::to_string(cp1252.size()) + " / " + std::to_string(latin1.size()) + " / " +
                   std::to_string(utf8.size()));
    for (size_t i = 0; i < cp1252.size(); ++i) {
        const CItem &a = cp1252[i], &b = latin1[i], &c = utf8[i];
        auto where = [i] { return "record " + std::to_string(i); };
        FUZZ_CHECK(a.m_bMale == b.m_bMale && a.m_bMale == c.m_bMale, where() + ": gender");
        FUZZ_CHECK(a.m_nNumber == b.m_nNumber && a.m_nNumber == c.m_nNumber, where() + ": number");
        FUZZ_CHECK(a.m_nDay == b.m_nDay && a.m_nMonth == b.m_nMonth && a.m_nYear == b.m_nYear,
                   where() + ": date");
        FUZZ_CHECK(a.m_strName.size() == b.m_strName.size() && a.m_strEmail.size() == b.m_strEmail.size(),
                   where() + ": lengths");
    }
}

// ---- The encoding of the whole file ------------------------------------------

// Whether iconv reads all of bytes as UTF-8 (it refuses surrogates, overlong
// forms and code points beyond U+10FFFF, as the program must).
bool IconvReadsUtf8(std::string_view bytes) {
    static const iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
    FUZZ_CHECK(converter != reinterpret_cast<iconv_t>(-1), "iconv has no UTF-8");
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string in(bytes);
    char* from = in.data();
    size_t left = in.size();
    std::vector<char> out(4 * in.size() + 4);
    char* to = out.data();
    size_t room = out.size();
    return iconv(converter, &from, &left, &to, &room) != static_cast<size_t>(-1) && left == 0;
}

TextEncoding PlainEncoding(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return TextEncoding::Utf8;
    if (bytes.substr(0, 2) == "\xFF\xFE") return TextEncoding::Utf16Le;
    if (bytes.substr(0, 2) == "\xFE\xFF") return TextEncoding::Utf16Be;
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    return beyondAscii && IconvReadsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

// The records and the warnings of a file read with the encoding detected or
// forced.
struct ReadAs {
    std::vector<CItem> items;
    std::vector<std::u16string> warnings;
};

ReadAs ReadRecordsAs(std::string_view file, std::optional<TextEncoding> encoding) {
    ReadAs read;
    const DataFileDecoding decoding{encoding, DecodeWindows1252, true};
    const bool ok = ReadDataFile(
        MemoryOpener({{u"f", std::string(file)}}), u"f", decoding,
        [&read](const std::u16string& text) { read.warnings.push_back(text); },
        [&read](const CItem& item) { read.items.push_back(item); });
    FUZZ_CHECK(ok, "reading a file in memory cannot fail");
    return read;
}

bool SameRecords(const std::vector<CItem>& a, const std::vector<CItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CItem& x, const CItem& y) {
        return x.m_nNumber == y.m_nNumber && x.m_strName == y.m_strName && x.m_nDay == y.m_nDay &&
               x.m_nMonth == y.m_nMonth && x.m_nYear == y.m_nYear && x.m_bMale == y.m_bMale &&
               x.m_strEmail == y.m_strEmail;
    });
}

void CheckDetectedEncoding(std::string_view file, const Setting& setting) {
    const TextEncoding detected = DetectEncoding(file);
    const TextEncoding plain = PlainEncoding(file);
    FUZZ_CHECK(detected == plain, "decided " + std::to_string(static_cast<int>(detected)) + ", plainly " +
                                      std::to_string(static_cast<int>(plain)));
    CEncodingDetector inPieces;
    for (size_t at = 0; at < file.size(); at += 7)
        inPieces.Feed(file.substr(at, 7));
    FUZZ_CHECK(inPieces.Result() == detected, "fed in pieces of 7 bytes the decision differs");

    const ReadAs read = ReadRecordsAs(file, std::nullopt);
    const ReadAs forced = ReadRecordsAs(file, detected);
    FUZZ_CHECK(SameRecords(read.items, forced.items), "detected and forced encodings read apart");
    FUZZ_CHECK(read.warnings == forced.warnings, "detected and forced encodings warn apart");
    const std::vector<CItem>& items = read.items;
    // Without its mark the file is the same text, for UTF-8 by the line decoder as well.
    if (detected == TextEncoding::Utf8) {
        const std::string_view text = file.substr(MarkLength(detected, file));
        FUZZ_CHECK(SameRecords(items, ReadRecords(text, DecodeUtf8)), "UTF-8 read apart from its lines");
    } else if (detected == TextEncoding::Ansi) {
        FUZZ_CHECK(SameRecords(items, ReadRecords(file, DecodeWindows1252)),
                   "ANSI read apart from its lines");
    }
    CheckRows(items, setting);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderSize) return -1;
    const Setting setting = SettingFrom(data);
    const std::string_view input(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);
    const Encoding encoding = EncodingFor(input, setting.encoding);

    CheckLineReader(encoding.bytes, setting.readerSize);

    const std::vector<CItem> items = ReadRecords(encoding.bytes, encoding.decoder);
    CheckRecords(encoding.bytes, encoding.decoder, items);
    CheckDecodersAgree(ReadRecords(encoding.bytes, DecodeWindows1252),
                       ReadRecords(encoding.bytes, DecodeLatin1), ReadRecords(encoding.bytes, DecodeUtf8));

    CheckDetectedEncoding(input, setting);

    const std::vector<RowTexts> rows = CheckRows(items, setting);
    if (setting.cliOrder) CheckStoreAndOrder(items, rows, setting);
    return 0;
}
