#include "data/data_file.h"

#include <new>
#include <optional>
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

// Which lines a read hands on. A read again from the start passes over the
// lines an earlier read handed on (after: the number of the last); stop is
// asked with the number of each line read, and ends the read before that
// line when it returns true.
template <class Stop> struct LineRange {
    uint64_t after;
    Stop stop;
};
// Every line after a number.
inline LineRange<bool (*)(uint64_t)> LinesAfter(uint64_t after) {
    return {after, [](uint64_t) { return false; }};
}

// Reads the lines of an open file with reader and hands each in range to
// handle, until handle returns false. False when the range's stop ended it.
template <class Units, class Stop, class Handle>
bool ForEachLine(CBasicLineReader<Units>& reader, const LineRange<Stop>& range, const Handle& handle) {
    using Unit = typename Units::Unit;
    std::vector<Unit> units(static_cast<size_t>(reader.BufferSize()));
    while (const uint64_t line = reader.GetNextLine(units.data(), reader.BufferSize())) {
        if (range.stop(line)) return false;
        if (line <= range.after) continue;
        // Lines are zero-terminated: a NUL ends the line there.
        if (!handle(std::basic_string_view<Unit>(units.data()))) break;
    }
    return true;
}

// Decodes each line with decode and hands on the records. Stops at an
// empty key.
template <class Units, class Stop, class Decode>
bool ReadRecords(CBasicLineReader<Units>& reader, const LineRange<Stop>& range, const Decode& decode,
                 const Sink& sink) {
    using Unit = typename Units::Unit;
    std::u16string line;
    CItem item;
    return ForEachLine(reader, range, [&](std::basic_string_view<Unit> units) {
        decode(units, line);
        switch (ParseRecordLine(line, item)) {
        case LineKind::Ignored:
            break;
        case LineKind::Record:
            sink.onRecord(item);
            break;
        case LineKind::EndOfData:
            return false;
        }
        return true;
    });
}

// The same for 8-bit lines split before they are decoded.
template <class Units, class Stop>
bool ReadRecordFields(CBasicLineReader<Units>& reader, const LineRange<Stop>& range,
                      const CFieldDecoder& decoder, const RecordFieldsFn& onFields) {
    RecordFields<char> fields;
    return ForEachLine(reader, range, [&](std::string_view units) {
        switch (SplitRecordLine(units, fields)) {
        case LineKind::Ignored:
            break;
        case LineKind::Record:
            onFields(fields, decoder);
            break;
        case LineKind::EndOfData:
            return false;
        }
        return true;
    });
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

template <class Units, class Stop>
bool ReadEightBitRecords(std::unique_ptr<CByteFile> file, TextEncoding encoding, const DecodeIntoFn& decode,
                         bool splitsOnBytes, const WarningFn& warn, const LineRange<Stop>& range,
                         const Sink& sink) {
    CBasicLineReader<Units> reader(warn);
    reader.Open(std::move(file));
    if (sink.onFields && splitsOnBytes)
        return ReadRecordFields(reader, range, CFieldDecoder(encoding, decode), *sink.onFields);
    return ReadRecords(reader, range, decode, sink);
}

// Reads the file from its start in the encoding, the lines after a number.
void ReadEncodedRecords(std::unique_ptr<CByteFile> file, TextEncoding encoding,
                        const DataFileDecoding& decoding, const WarningFn& warn, uint64_t after,
                        const Sink& sink) {
    const auto range = LinesAfter(after);
    SkipMark(*file, encoding);
    switch (encoding) {
    case TextEncoding::Ansi:
        ReadEightBitRecords<AnsiUnits>(std::move(file), encoding, decoding.ansi, decoding.ansiSplitsOnBytes,
                                       warn, range, sink);
        break;
    case TextEncoding::Utf8: {
        // UTF-8 never makes an ASCII byte part of another character.
        const DecodeIntoFn utf8 = DecodeUtf8;
        ReadEightBitRecords<Utf8Units>(std::move(file), encoding, utf8, true, warn, range, sink);
        break;
    }
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
        CBasicLineReader<Utf16Units> reader(warn);
        reader.Open(std::make_unique<CUtf16File>(*file, encoding == TextEncoding::Utf16Be));
        ReadRecords(reader, range, DecodeUtf16Units, sink);
        break;
    }
    }
}

// A file's bytes passed on as they are, noting whether any of them is not
// ASCII.
class CAsciiWatch final : public CByteFile {
  public:
    explicit CAsciiWatch(CByteFile& bytes) : m_bytes(bytes) {}

    int Read(char* buffer, int count) override {
        const int got = m_bytes.Read(buffer, count);
        if (!IsAscii(std::string_view(buffer, static_cast<size_t>(got)))) m_bOther = true;
        return got;
    }
    void Rewind() override { m_bytes.Rewind(); }
    bool SawOther() const { return m_bOther; }

  private:
    CByteFile& m_bytes;
    bool m_bOther = false;
};

// What a read as ASCII handed on before it met another byte.
struct AsciiPart {
    bool whole;            // the read ended without meeting one
    uint64_t lastLine = 0; // the number of the last line handed on
    uint64_t warnings = 0; // how many warnings were passed on
};

// Reads the file as ANSI for as long as its bytes are ASCII: ASCII reads
// the same in every 8-bit encoding the file can have, lines, cuts, warnings
// and records alike, and so needs no look at the rest of the file first.
// The read stops before the first line of a block holding another byte.
AsciiPart ReadAsciiPart(CByteFile& file, const DataFileDecoding& decoding, const WarningFn& warn,
                        const Sink& sink) {
    AsciiPart part{false};
    auto watched = std::make_unique<CAsciiWatch>(file);
    const CAsciiWatch& watch = *watched;
    // A line's warning comes before the line; it is passed on with it.
    std::optional<std::u16string> held;
    const auto stop = [&](uint64_t line) {
        if (watch.SawOther()) return true;
        part.lastLine = line;
        if (held) {
            warn(*held);
            ++part.warnings;
            held.reset();
        }
        return false;
    };
    const LineRange<decltype(stop)> range{0, stop};
    const WarningFn hold = [&held](const std::u16string& text) { held = text; };
    part.whole = ReadEightBitRecords<AnsiUnits>(std::move(watched), TextEncoding::Ansi, decoding.ansi,
                                                decoding.ansiSplitsOnBytes, hold, range, sink);
    return part;
}

// The bytes of UTF-16 units in the file's byte order.
void AppendUnitBytes(std::string& out, std::u16string_view units, bool bigEndian) {
    for (char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
}

// Reads the lines of reader's file, whose units start after mark bytes, and
// hands each record on with its source. lineIsHalf tells whether a line
// ending at a unit ends in half a unit.
template <class Units, class Decode, class Half>
std::optional<uint64_t> ReadSourcedRecords(CBasicLineReader<Units>& reader, size_t mark, const Decode& decode,
                                           bool bigEndian, const Half& endsInHalf,
                                           const SourcedRecordFn& onRecord) {
    using Unit = typename Units::Unit;
    constexpr size_t kUnitBytes = sizeof(Unit);
    std::vector<Unit> units(static_cast<size_t>(reader.BufferSize()));
    std::u16string line;
    CItem item;
    RecordSource source;
    source.known = true;
    while (reader.GetNextLine(units.data(), reader.BufferSize())) {
        // Lines are zero-terminated: a NUL ends the line there.
        decode(std::basic_string_view<Unit>(units.data()), line);
        const LineKind kind = ParseRecordLine(line, item);
        if (kind == LineKind::EndOfData) return mark + reader.LineStart() * kUnitBytes;
        if (kind != LineKind::Record) continue;
        const std::basic_string_view<Unit> whole(units.data(), static_cast<size_t>(reader.LineLength()));
        source.offset = mark + reader.LineStart() * kUnitBytes;
        source.piece = reader.LinePiece() || endsInHalf(reader.LineStart() + whole.size());
        if constexpr (kUnitBytes == 1) {
            source.bytes.assign(whole);
        } else {
            source.bytes.clear();
            AppendUnitBytes(source.bytes, whole, bigEndian);
        }
        onRecord(item, source);
    }
    return std::nullopt;
}

bool ReadDataFileTo(const ByteFileOpener& open, const std::u16string& path, const DataFileDecoding& decoding,
                    const WarningFn& warn, const Sink& sink) {
    try {
        std::unique_ptr<CByteFile> file = open(path);
        if (!file) return false;
        if (decoding.encoding) {
            ReadEncodedRecords(std::move(file), *decoding.encoding, decoding, warn, 0, sink);
            return true;
        }
        const AsciiPart ascii = ReadAsciiPart(*file, decoding, warn, sink);
        if (ascii.whole) return true;
        // Another byte: the encoding is decided from all the bytes, and the
        // read goes on after the lines already handed on, whose warnings
        // are not given twice.
        file->Rewind();
        const TextEncoding encoding = DetectFileEncoding(*file);
        file->Rewind();
        uint64_t given = 0;
        const WarningFn rest = [&](const std::u16string& text) {
            if (++given > ascii.warnings) warn(text);
        };
        ReadEncodedRecords(std::move(file), encoding, decoding, rest, ascii.lastLine, sink);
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

bool ReadDataFileWithSources(const ByteFileOpener& open, const std::u16string& path,
                             const DataFileDecoding& decoding, const WarningFn& warn,
                             const SourcedRecordFn& onRecord, DataFileLayout* layout) {
    try {
        std::unique_ptr<CByteFile> file = open(path);
        if (!file) return false;
        TextEncoding encoding = TextEncoding::Ansi;
        if (decoding.encoding) {
            encoding = *decoding.encoding;
        } else {
            encoding = DetectFileEncoding(*file);
            file->Rewind();
        }
        char head[3];
        const int got = file->Read(head, sizeof head);
        const size_t mark = MarkLength(encoding, std::string_view(head, static_cast<size_t>(got)));
        file->Rewind();
        if (mark > 0) file->Read(head, static_cast<int>(mark));
        DataFileLayout found{encoding, mark, std::nullopt};
        const auto whole = [](uint64_t) { return false; };
        switch (encoding) {
        case TextEncoding::Ansi: {
            CBasicLineReader<AnsiUnits> reader(warn);
            reader.Open(std::move(file));
            found.endOfData = ReadSourcedRecords(reader, mark, decoding.ansi, false, whole, onRecord);
            break;
        }
        case TextEncoding::Utf8: {
            CBasicLineReader<Utf8Units> reader(warn);
            reader.Open(std::move(file));
            found.endOfData = ReadSourcedRecords(reader, mark, DecodeUtf8, false, whole, onRecord);
            break;
        }
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: {
            const bool bigEndian = encoding == TextEncoding::Utf16Be;
            auto units = std::make_unique<CUtf16File>(*file, bigEndian);
            const CUtf16File& unitFile = *units;
            const auto half = [&unitFile](uint64_t end) {
                return unitFile.EndsInHalfUnit() && end == unitFile.UnitsRead();
            };
            CBasicLineReader<Utf16Units> reader(warn);
            reader.Open(std::move(units));
            found.endOfData = ReadSourcedRecords(reader, mark, DecodeUtf16Units, bigEndian, half, onRecord);
            break;
        }
        }
        if (layout) *layout = found;
        return true;
    } catch (const CReadError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool LoadDataFile(const std::u16string& path, const DecodeFn& decode, const WarningFn& warn,
                  CItemArray& items) {
    return ReadDataFile(
        OpenStdioFile, path, [&decode](std::string_view bytes, std::u16string& out) { out = decode(bytes); },
        warn, [&items](const CItem& item) { items.push_back(std::make_unique<CItem>(item)); });
}
