#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/byte_file.h"
#include "data/item.h"
#include "data/line_reader.h"
#include "data/record_source.h"
#include "data/text_encoding.h"

// The loader's failure message, shown by the caller.
extern const char16_t kLoadFailedMessage[]; // u"Ini-file missing or incorrectly formatted."

// Converts one delivered 8-bit line to UTF-16.
using DecodeFn = std::function<std::u16string(std::string_view bytes)>;
// The same into a text whose storage is reused from line to line.
using DecodeIntoFn = std::function<void(std::string_view bytes, std::u16string& out)>;
// Receives each record in file order; the object is reused for the next one.
using RecordFn = std::function<void(const CItem& item)>;

// How the data file's bytes become text: the encoding, detected from the
// bytes unless one is given, and the ANSI code page's conversion.
struct DataFileDecoding {
    std::optional<TextEncoding> encoding; // empty: detected (see CEncodingDetector)
    DecodeIntoFn ansi;
    // True when the ANSI conversion never makes a byte of "=", ";", CR or LF
    // part of another character, nor those characters of other bytes (a
    // single-byte code page such as windows-1252): its lines may then be
    // split into their parts before the parts are decoded.
    bool ansiSplitsOnBytes = false;
};

// The parts of a record line: the key before the first "=", then the name,
// the date and the gender mark, each up to the next ";", and the e-mail
// part after the third ";".
template <class Char> struct RecordFields {
    std::basic_string_view<Char> key, name, date, gender, emailPart;
};

// What one line of the data file is.
enum class LineKind { Ignored, Record, EndOfData };

// Applies the record grammar to a line; for a record, fields are its parts.
template <class Char>
LineKind SplitRecordLine(std::basic_string_view<Char> line, RecordFields<Char>& fields) {
    using View = std::basic_string_view<Char>;
    if (!line.empty() && line.front() == Char(';')) return LineKind::Ignored;
    const size_t equals = line.find(Char('='));
    if (equals == View::npos) return LineKind::Ignored;
    if (equals == 0) return LineKind::EndOfData;

    const View rest = line.substr(equals + 1);
    const size_t first = rest.find(Char(';'));
    const size_t second = first == View::npos ? first : rest.find(Char(';'), first + 1);
    const size_t third = second == View::npos ? second : rest.find(Char(';'), second + 1);
    if (third == View::npos) return LineKind::Ignored;
    fields.key = line.substr(0, equals);
    fields.name = rest.substr(0, first);
    fields.date = rest.substr(first + 1, second - first - 1);
    fields.gender = rest.substr(second + 1, third - second - 1);
    fields.emailPart = rest.substr(third + 1);
    return LineKind::Record;
}

// A man's gender mark: exactly "1".
template <class Char> bool IsMaleMark(std::basic_string_view<Char> mark) {
    return mark.size() == 1 && mark.front() == Char('1');
}

// The address in an e-mail part: the part without its last character, the
// record's closing separator (a surrogate pair is one character).
std::u16string_view EmailAddress(std::u16string_view part);

// How the parts of an 8-bit record line, split before decoding, become text.
class CFieldDecoder {
  public:
    CFieldDecoder(TextEncoding encoding, const DecodeIntoFn& ansi) : m_encoding(encoding), m_ansi(ansi) {}

    void Decode(std::string_view bytes, std::u16string& out) const;
    // True when the bytes are already the UTF-8 of their text: ASCII, or
    // well-formed UTF-8 in a UTF-8 file.
    bool IsOwnUtf8(std::string_view bytes) const;
    // ParseDate on the text of the bytes: ASCII read as it stands, other
    // bytes decoded first (into scratch).
    void ParseDate(std::string_view bytes, int32_t& day, int32_t& month, int32_t& year,
                   std::u16string& scratch) const;

  private:
    TextEncoding m_encoding;
    const DecodeIntoFn& m_ansi;
};

// The record whose parts fields are, as ParseRecordLine makes it of the
// decoded line.
void ParseRecordFields(const RecordFields<char>& fields, const CFieldDecoder& decoder, CItem& item);

// Receives the parts of each record line in file order.
using RecordFieldsFn = std::function<void(const RecordFields<char>& fields, const CFieldDecoder& decoder)>;

// Reads the data file at path and appends its records to items in file order.
// Returns false when the file cannot be opened or reading fails (the records
// read before the failure stay in items); the caller reports it.
bool LoadDataFile(const std::u16string& path, const DecodeFn& decode, const WarningFn& warn,
                  CItemArray& items);

// Reads the data file at path, opened with open, and hands each record to
// onRecord. A byte-order mark of the file's encoding is not part of its
// first line. Returns false when the file cannot be opened or reading fails;
// the records handed on before the failure stand.
bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DataFileDecoding& decoding,
                  const WarningFn& warn, const RecordFn& onRecord);
// The same, handing the records of a file in UTF-8, or in an ANSI code page
// that splits on bytes, to onFields as parts of their lines, undecoded.
bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DataFileDecoding& decoding,
                  const WarningFn& warn, const RecordFn& onRecord, const RecordFieldsFn& onFields);
// The same with every line in the 8-bit encoding that decode converts.
bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DecodeIntoFn& decode,
                  const WarningFn& warn, const RecordFn& onRecord);

// Receives each record in file order with where it was read from.
using SourcedRecordFn = std::function<void(const CItem& item, const RecordSource& source)>;

// What a read with sources found out about the file as a whole.
struct DataFileLayout {
    TextEncoding encoding = TextEncoding::Ansi; // the encoding it was read in
    size_t mark = 0;                            // the byte-order mark's length
    std::optional<uint64_t> endOfData;          // the place of the line with an empty key
};

// Reads the data file like ReadDataFile and hands each record on with its
// source: the place of its line in the file (the mark counted) and the
// line's bytes in the file's encoding, without its line end. A piece of an
// overlong line is a record of its own, as it reads, with piece set. When
// layout is given, it receives what the read found.
bool ReadDataFileWithSources(const ByteFileOpener& open, const std::u16string& path,
                             const DataFileDecoding& decoding, const WarningFn& warn,
                             const SourcedRecordFn& onRecord, DataFileLayout* layout = nullptr);

// Applies the record grammar to line; for a record, item is filled anew.
LineKind ParseRecordLine(std::u16string_view line, CItem& item);

// Day from characters 0-1, month from 3-4, year from the last four; an empty
// text leaves the values as they are.
void ParseDate(std::u16string_view text, int32_t& day, int32_t& month, int32_t& year);
// The same on ASCII text.
void ParseDate(std::string_view ascii, int32_t& day, int32_t& month, int32_t& year);
