#include "data/data_file.h"

#include <new>
#include <vector>

#include "data/byte_file_stdio.h"
#include "data/decimal.h"
#include "data/text_codecs.h"
#include "data/utf16_file.h"

const char16_t kLoadFailedMessage[] = u"Ini-file missing or incorrectly formatted.";

std::u16string_view EmailAddress(std::u16string_view part) {
    if (part.empty()) return part;
    size_t drop = 1;
    if (part.size() >= 2 && IsLowSurrogate(part.back()) && IsHighSurrogate(part[part.size() - 2])) drop = 2;
    return part.substr(0, part.size() - drop);
}

namespace {

template <class Char>
void ParseDateOf(std::basic_string_view<Char> text, int32_t& day, int32_t& month, int32_t& year) {
    if (text.empty()) return;
    day = ParseDecimal(text.substr(0, 2));
    month = text.size() > 3 ? ParseDecimal(text.substr(3, 2)) : 0;
    year = ParseDecimal(text.substr(text.size() > 4 ? text.size() - 4 : 0));
}

} // namespace

void ParseDate(std::u16string_view text, int32_t& day, int32_t& month, int32_t& year) {
    ParseDateOf(text, day, month, year);
}

void ParseDate(std::string_view ascii, int32_t& day, int32_t& month, int32_t& year) {
    ParseDateOf(ascii, day, month, year);
}

LineKind ParseRecordLine(std::u16string_view line, CItem& item) {
    RecordFields<char16_t> fields;
    const LineKind kind = SplitRecordLine(line, fields);
    if (kind != LineKind::Record) return kind;
    item.m_nNumber = ParseDecimal(fields.key);
    item.m_strName.assign(fields.name);
    item.m_nDay = item.m_nMonth = item.m_nYear = 0;
    ParseDate(fields.date, item.m_nDay, item.m_nMonth, item.m_nYear);
    item.m_bMale = IsMaleMark(fields.gender);
    item.m_strEmail.assign(EmailAddress(fields.emailPart));
    return LineKind::Record;
}

namespace {

bool IsAscii(std::string_view bytes) {
    // All bytes looked at, without an early way out: the loop is then done
    // many bytes at a time.
    unsigned char any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

} // namespace

void CFieldDecoder::Decode(std::string_view bytes, std::u16string& out) const {
    if (IsAscii(bytes))
        out.assign(bytes.begin(), bytes.end());
    else if (m_encoding == TextEncoding::Utf8)
        DecodeUtf8(bytes, out);
    else
        m_ansi(bytes, out);
}

bool CFieldDecoder::IsOwnUtf8(std::string_view bytes) const {
    if (IsAscii(bytes)) return true;
    return m_encoding == TextEncoding::Utf8 && IsWellFormedUtf8(bytes);
}

void CFieldDecoder::ParseDate(std::string_view bytes, int32_t& day, int32_t& month, int32_t& year,
                              std::u16string& scratch) const {
    if (IsAscii(bytes)) {
        ::ParseDate(bytes, day, month, year);
    } else {
        Decode(bytes, scratch);
        ::ParseDate(scratch, day, month, year);
    }
}

void ParseRecordFields(const RecordFields<char>& fields, const CFieldDecoder& decoder, CItem& item) {
    std::u16string text;
    decoder.Decode(fields.key, text);
    item.m_nNumber = ParseDecimal(text);
    decoder.Decode(fields.name, item.m_strName);
    item.m_nDay = item.m_nMonth = item.m_nYear = 0;
    decoder.ParseDate(fields.date, item.m_nDay, item.m_nMonth, item.m_nYear, text);
    item.m_bMale = IsMaleMark(fields.gender);
    decoder.Decode(fields.emailPart, text);
    item.m_strEmail.assign(EmailAddress(text));
}

namespace {

// Where the lines go: decoded and parsed into records, or, for 8-bit lines
// that split on bytes, split first and handed on as parts.
struct Sink {
    const RecordFn& onRecord;
    const RecordFieldsFn* onFields; // nullptr: every line decoded whole
};

// Reads the lines of an open file with reader, decodes each with decode and
// hands on the records. Stops at an empty key.
template <class Units, class Decode>
void ReadRecords(CBasicLineReader<Units>& reader, const Decode& decode, const Sink& sink) {
    using Unit = typename Units::Unit;
    std::vector<Unit> units(static_cast<size_t>(reader.BufferSize()));
    std::u16string line;
    CItem item;
    while (reader.GetNextLine(units.data(), reader.BufferSize()) != 0) {
        // Lines are zero-terminated: a NUL ends the line there.
        decode(std::basic_string_view<Unit>(units.data()), line);
        switch (ParseRecordLine(line, item)) {
        case LineKind::Ignored:
            break;
        case LineKind::Record:
            sink.onRecord(item);
            break;
        case LineKind::EndOfData:
            return;
        }
    }
}

// The same for 8-bit lines split before they are decoded.
template <class Units>
void ReadRecordFields(CBasicLineReader<Units>& reader, const CFieldDecoder& decoder,
                      const RecordFieldsFn& onFields) {
    std::vector<char> units(static_cast<size_t>(reader.BufferSize()));
    RecordFields<char> fields;
    while (reader.GetNextLine(units.data(), reader.BufferSize()) != 0) {
        switch (SplitRecordLine(std::string_view(units.data()), fields)) {
        case LineKind::Ignored:
            break;
        case LineKind::Record:
            onFields(fields, decoder);
            break;
        case LineKind::EndOfData:
            return;
        }
    }
}

// The encoding of an open file, from as many of its bytes as decide it. A
// read error ends the look at the bytes read so far; reading the lines then
// meets it again.
TextEncoding DetectFileEncoding(CByteFile& file) {
    CEncodingDetector detector;
    std::vector<char> block(size_t{1} << 16);
    try {
        for (;;) {
            const int got = file.Read(block.data(), static_cast<int>(block.size()));
            detector.Feed(std::string_view(block.data(), static_cast<size_t>(got)));
            if (detector.Decided() || got < static_cast<int>(block.size())) break;
        }
    } catch (const CReadError&) {
    }
    return detector.Result();
}

// Leaves the file, read from its start, at the first byte after the
// encoding's mark, if it has one.
void SkipMark(CByteFile& file, TextEncoding encoding) {
    if (encoding == TextEncoding::Ansi) return;
    char head[3];
    const int got = file.Read(head, sizeof head);
    const size_t mark = MarkLength(encoding, std::string_view(head, static_cast<size_t>(got)));
    file.Rewind();
    if (mark > 0) file.Read(head, static_cast<int>(mark));
}

template <class Units>
void ReadEightBitRecords(std::unique_ptr<CByteFile> file, TextEncoding encoding, const DecodeIntoFn& decode,
                         bool splitsOnBytes, const WarningFn& warn, const Sink& sink) {
    CBasicLineReader<Units> reader(warn);
    reader.Open(std::move(file));
    if (sink.onFields && splitsOnBytes)
        ReadRecordFields(reader, CFieldDecoder(encoding, decode), *sink.onFields);
    else
        ReadRecords(reader, decode, sink);
}

void ReadEncodedRecords(std::unique_ptr<CByteFile> file, TextEncoding encoding,
                        const DataFileDecoding& decoding, const WarningFn& warn, const Sink& sink) {
    SkipMark(*file, encoding);
    switch (encoding) {
    case TextEncoding::Ansi:
        ReadEightBitRecords<AnsiUnits>(std::move(file), encoding, decoding.ansi, decoding.ansiSplitsOnBytes,
                                       warn, sink);
        break;
    case TextEncoding::Utf8: {
        // UTF-8 never makes an ASCII byte part of another character.
        const DecodeIntoFn utf8 = DecodeUtf8;
        ReadEightBitRecords<Utf8Units>(std::move(file), encoding, utf8, true, warn, sink);
        break;
    }
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
        CBasicLineReader<Utf16Units> reader(warn);
        reader.Open(std::make_unique<CUtf16File>(*file, encoding == TextEncoding::Utf16Be));
        ReadRecords(reader, DecodeUtf16Units, sink);
        break;
    }
    }
}

bool ReadDataFileTo(const ByteFileOpener& open, const std::u16string& path, const DataFileDecoding& decoding,
                    const WarningFn& warn, const Sink& sink) {
    try {
        std::unique_ptr<CByteFile> file = open(path);
        if (!file) return false;
        TextEncoding encoding;
        if (decoding.encoding) {
            encoding = *decoding.encoding;
        } else {
            encoding = DetectFileEncoding(*file);
            file->Rewind();
        }
        ReadEncodedRecords(std::move(file), encoding, decoding, warn, sink);
        return true;
    } catch (const CReadError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DataFileDecoding& decoding,
                  const WarningFn& warn, const RecordFn& onRecord) {
    return ReadDataFileTo(open, path, decoding, warn, Sink{onRecord, nullptr});
}

bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DataFileDecoding& decoding,
                  const WarningFn& warn, const RecordFn& onRecord, const RecordFieldsFn& onFields) {
    return ReadDataFileTo(open, path, decoding, warn, Sink{onRecord, &onFields});
}

bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DecodeIntoFn& decode,
                  const WarningFn& warn, const RecordFn& onRecord) {
    return ReadDataFile(open, path, DataFileDecoding{TextEncoding::Ansi, decode}, warn, onRecord);
}

bool LoadDataFile(const std::u16string& path, const DecodeFn& decode, const WarningFn& warn,
                  CItemArray& items) {
    return ReadDataFile(
        OpenStdioFile, path, [&decode](std::string_view bytes, std::u16string& out) { out = decode(bytes); },
        warn, [&items](const CItem& item) { items.push_back(std::make_unique<CItem>(item)); });
}
