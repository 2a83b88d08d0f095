/*
 * Plans one change to the data file (add, replace or remove people) and carries it out through a
 * DataFileStore. The current bytes are taken apart twice: by the ordinary reader into records with
 * their sources, and by SplitLines into physical lines; byte offsets join the two. New lines are
 * encoded and spliced in among the old ones, whose bytes are copied unless the file is converted
 * to UTF-8. Before a plan is returned as written, its bytes go through the reader again and must
 * give the expected records. PlanDataFileEdit touches no file; ChangeDataFile reads before it and
 * saves after it.
 */
#include "data/data_file_writer.h"

#include <algorithm>

#include "data/byte_file_memory.h"
#include "data/decimal.h"
#include "data/text_codecs.h"

// The leading ";" makes SplitRecordLine ignore this line; without it the "=" in the text would
// make it a record line.
const char16_t kNewDataFileComment[] =
    u"; Fennora's birthdays, one person per line: number=name;dd.mm.yyyy;gender;e-mail; "
    u"(gender 1 a man, 0 a woman; dd.mm. for a birthday without its year)";

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

bool IsUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// The size of a code unit, not of a character: a UTF-8 character may take several units.
size_t UnitBytes(TextEncoding encoding) {
    return IsUtf16(encoding) ? 2 : 1;
}

// One line of the file as it lies in the bytes: its text [start, textEnd)
// and its line end [textEnd, end), both in bytes.
struct Line {
    // Offsets count from the start of the file, mark included, so they compare directly with
    // RecordSource::offset. textEnd == end marks a line without a line end, which only the last
    // line can be.
    size_t start, textEnd, end;
};

// The file's bytes after the mark as lines. A line end is CR LF, LF or CR;
// a last byte of UTF-16 without its partner belongs to the last line's text.
std::vector<Line> SplitLines(std::string_view bytes, size_t mark, TextEncoding encoding) {
    const size_t unitBytes = UnitBytes(encoding);
    const bool bigEndian = encoding == TextEncoding::Utf16Be;
    // -1 stands for "no whole unit left". It equals neither CR nor LF, so looking past a CR at the
    // very end is harmless.
    const auto unitAt = [&](size_t at) -> int {
        if (at + unitBytes > bytes.size()) return -1;
        if (unitBytes == 1) return static_cast<unsigned char>(bytes[at]);
        const auto first = static_cast<unsigned char>(bytes[at]),
                   second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? first << 8 | second : second << 8 | first;
    };
    std::vector<Line> lines;
    size_t start = mark;
    size_t at = mark;
    while (at < bytes.size()) {
        const int unit = unitAt(at);
        if (unit != '\r' && unit != '\n') {
            // On -1 the rest is skipped in one step, which ends the loop; the odd byte stays in
            // the last line's text.
            at += unit < 0 ? bytes.size() - at : unitBytes;
            continue;
        }
        size_t end = at + unitBytes;
        // CR LF counts as one line end: "a\r\nb" without a mark gives the lines {0, 1, 3} and {3,
        // 4, 4}.
        if (unit == '\r' && unitAt(end) == '\n') end += unitBytes;
        lines.push_back({start, at, end});
        start = at = end;
    }
    // Bytes that end with a line end get no empty line after it, and an empty file has no lines at
    // all.
    if (start < bytes.size()) lines.push_back({start, bytes.size(), bytes.size()});
    return lines;
}

// The line end most lines of the file end with, as text; CR LF where none
// do or when it ties.
std::u16string UsualLineEnd(std::string_view bytes, const std::vector<Line>& lines, TextEncoding encoding) {
    size_t crlf = 0, lf = 0, cr = 0;
    const size_t unitBytes = UnitBytes(encoding);
    // Where the 0x0A of a line feed lies within its unit: LF is 0A 00 in UTF-16LE (offset 0), 00
    // 0A in UTF-16BE (offset 1), and a single byte otherwise (offset 0).
    const size_t lfAt = encoding == TextEncoding::Utf16Le ? 0 : unitBytes - 1;
    for (const Line& line : lines) {
        // An unended last line gives 0 units and is counted nowhere.
        const size_t units = (line.end - line.textEnd) / unitBytes;
        if (units == 2)
            ++crlf;
        else if (units == 1 && bytes[line.textEnd + lfAt] == '\n')
            ++lf;
        else if (units == 1)
            ++cr;
    }
    if (crlf >= lf && crlf >= cr) return u"\r\n";
    return lf >= cr ? u"\n" : u"\r";
}

struct Record {
    CItem item;
    RecordSource source;
};

struct FileRead {
    DataFileLayout layout;
    std::vector<Record> records;
};

// Fills read with the records and the layout of bytes already in memory. The reader reuses its
// item from record to record, so each one is copied here.
bool ReadRecords(std::string_view bytes, const DataFileDecoding& decoding, FileRead& read) {
    read.records.clear();
    return ReadDataFileWithSources(
        MemoryBytesOpener(bytes), u"", decoding, nullptr,
        [&read](const CItem& item, const RecordSource& source) {
            read.records.push_back({item, source});
        },
        &read.layout);
}

// Whether a record reads as person under number.
bool ReadsAs(const CItem& a, const CItem& b, int32_t number) {
    // The number is passed apart because the edit decides it, so b's own m_nNumber is not looked
    // at. A field of CItem that is written to the file has to be compared here too, or a change to
    // it would pass the read-back unnoticed.
    return a.m_nNumber == number && a.m_strName == b.m_strName && a.m_nDay == b.m_nDay &&
           a.m_nMonth == b.m_nMonth && a.m_nYear == b.m_nYear && a.m_bMale == b.m_bMale &&
           a.m_strEmail == b.m_strEmail;
}

bool IsAscii(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// Text in an encoding, appended to out; false when the encoding cannot hold
// it so that it decodes to the same text. scratch and back are buffers kept
// between calls.
bool AppendEncoded(std::u16string_view text, TextEncoding encoding, const DataFileCoding& coding,
                   std::string& out, std::string& scratch, std::u16string& back) {
    switch (encoding) {
    case TextEncoding::Ansi: {
        // Without an ANSI encoder the text counts as not encodable, even when it is plain ASCII.
        if (!coding.ansi) return false;
        // No code page maps an ASCII character to another one.
        if (IsAscii(text)) {
            out.append(text.begin(), text.end());
            return true;
        }
        // The encoder's word is not enough: the bytes are decoded again and must give the same
        // text. They reach out only after that, so a refusal leaves out as it was.
        if (!coding.ansi(text, scratch)) return false;
        back.clear();
        coding.decoding.ansi(scratch, back);
        if (back != text) return false;
        out += scratch;
        return true;
    }
    case TextEncoding::Utf8:
        AppendUtf8(out, text);
        return true;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        // U+00E9 becomes E9 00 in little-endian and 00 E9 in big-endian order. Surrogate pairs
        // need no special care, as each unit is written by itself.
        for (char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            const bool bigEndian = encoding == TextEncoding::Utf16Be;
            out += bigEndian ? high : low;
            out += bigEndian ? low : high;
        }
        return true;
    }
    return false;
}

// AppendEncoded for a single text with buffers of its own; out is emptied first and stays empty
// when the text is refused.
bool Encode(std::u16string_view text, TextEncoding encoding, const DataFileCoding& coding, std::string& out) {
    out.clear();
    std::string scratch;
    std::u16string back;
    return AppendEncoded(text, encoding, coding, out, scratch, back);
}

// The fixed widths matter because ParseDate takes day, month and year by position. A year of 0
// means none is known: 5 March is written "05.03.", with the second dot kept.
void AppendDateField(std::u16string& text, const CItem& person) {
    AppendDecimal(text, person.m_nDay, 2);
    text += u'.';
    AppendDecimal(text, person.m_nMonth, 2);
    text += u'.';
    if (person.m_nYear != 0) AppendDecimal(text, person.m_nYear, 4);
}

// The counterpart of SplitRecordLine. Ann under key 7, born 5 March 1980, without an e-mail
// address, becomes "7=Ann;05.03.1980;0;;". The last ";" must be there even then, since
// EmailAddress drops the last character of the e-mail part whatever it is.
void AppendRecordLineText(std::u16string& text, std::u16string_view key, const CItem& person) {
    text += key;
    text += u'=';
    text += person.m_strName;
    text += u';';
    AppendDateField(text, person);
    text += person.m_bMale ? u";1;" : u";0;";
    text += person.m_strEmail;
    text += u';';
}

DataFileWrite Failure(WriteStatus status, std::u16string message) {
    DataFileWrite result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

const char16_t kChangedMeanwhile[] =
    u"The data file was changed by another program since Fennora read it, and this person's line is not "
    u"there as it was read. Nothing was saved.";
// Goes with WriteStatus::NotInAnsi. The same edit with toUtf8 set is the "yes" to this question.
const char16_t kNotInAnsi[] =
    u"The data file is saved in the ANSI code page of this computer, which cannot hold every character "
    u"typed. Save the whole file as UTF-8 instead? Every other line keeps its text.";
const char16_t kReadsDifferently[] =
    u"The data file would not read back as meant after this change. Nothing was saved.";
const char16_t kLinePiece[] =
    u"This person's line in the data file is longer than Fennora reads at once, so Fennora cannot change "
    u"it. Shorten it in a text editor (Open data file).";

// The new lines of the file, encoded one after the other.
struct NewLines {
    // The lines stand without line ends; whoever joins them adds those.
    std::string bytes;
    std::vector<size_t> ends; // where each line's bytes end

    size_t size() const { return ends.size(); }
    std::string_view operator[](size_t i) const {
        const size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(bytes).substr(start, ends[i] - start);
    }
};

// Checks the people and encodes their lines in encoding under their keys.
// An empty result: lines are made; otherwise why not.
std::optional<DataFileWrite> MakeLines(const std::vector<CItem>& people,
                                       const std::vector<std::u16string>& keys, TextEncoding encoding,
                                       const DataFileCoding& coding, NewLines& lines) {
    // keys runs parallel to people and must be at least as long. The first person who fails ends
    // the work, leaving the lines made so far in lines; clearing here lets a second attempt in
    // another encoding reuse the object.
    lines.bytes.clear();
    lines.ends.clear();
    lines.ends.reserve(people.size());
    std::u16string text;
    std::string scratch;
    std::u16string back;
    for (size_t i = 0; i < people.size(); ++i) {
        const CItem& person = people[i];
        // The rules come before the encoding. The field and the index go along with the message so
        // that the caller can tell which input of which person was refused.
        if (auto broken = CheckPerson(person)) {
            DataFileWrite refused = Failure(WriteStatus::Refused, broken->message);
            refused.field = broken->field;
            refused.person = i;
            return refused;
        }
        text.clear();
        AppendRecordLineText(text, keys[i], person);
        const size_t start = lines.bytes.size();
        // The line is refused as a whole, so the name is then tried alone to find the field to
        // report: if it can be encoded, the e-mail is blamed. Overwriting scratch does no harm, as
        // the function returns right after.
        if (!AppendEncoded(text, encoding, coding, lines.bytes, scratch, back)) {
            DataFileWrite notIn = Failure(WriteStatus::NotInAnsi, kNotInAnsi);
            notIn.field =
                Encode(person.m_strName, encoding, coding, scratch) ? PersonField::Email : PersonField::Name;
            notIn.person = i;
            return notIn;
        }
        // The limit is in code units: 300 bytes are 150 units in UTF-16 but 300 in UTF-8 or ANSI.
        // The same line can therefore be longer in UTF-8 than in ANSI.
        const size_t units = (lines.bytes.size() - start) / UnitBytes(encoding);
        if (units > kLongestRecordLine) {
            const PersonRuleBreak broken = LineTooLong(units);
            DataFileWrite refused = Failure(WriteStatus::Refused, broken.message);
            refused.field = broken.field;
            refused.person = i;
            return refused;
        }
        lines.ends.push_back(lines.bytes.size());
    }
    return std::nullopt;
}

// Only for CR and LF, which fit into one byte; the zero byte goes first in big-endian and last in
// little-endian order. CR LF in UTF-16BE is 00 0D 00 0A.
std::string LineEndBytes(std::u16string_view lineEnd, TextEncoding encoding) {
    std::string bytes;
    for (char16_t unit : lineEnd) {
        const char c = static_cast<char>(unit);
        if (encoding == TextEncoding::Utf16Be) bytes += '\0';
        bytes += c;
        if (encoding == TextEncoding::Utf16Le) bytes += '\0';
    }
    return bytes;
}

// Whether bytes read as count records, the i-th as expected(i) says; if so
// and keep is true, records holds them with their lines.
template <typename Expected>
bool ReadsAsExpected(const std::string& bytes, const DataFileDecoding& decoding, size_t count,
                     const Expected& expected, bool keep, CPersonRecords& records) {
    records.clear();
    if (keep) records.reserve(count);
    size_t read = 0;
    bool same = true;
    const bool whole = ReadDataFileWithSources(MemoryBytesOpener(bytes), u"", decoding, nullptr,
                                               [&](const CItem& item, const RecordSource& source) {
                                                   // The order of the tests matters: read < count keeps
                                                   // expected from being asked about an index beyond
                                                   // its vectors. Once same is false it stays so, but
                                                   // records are still counted.
                                                   same = same && read < count && expected(read, item);
                                                   ++read;
                                                   if (same && keep) records.push_back({item, source});
                                               });
    if (whole && same && read == count) return true;
    // A failed check leaves no half-filled list behind.
    records.clear();
    return false;
}

// Builds a whole file for the first people: a mark if the encoding has one, the format comment,
// then the people numbered from 1 in their given order, each line ended with CR LF.
DataFileWrite NewFile(const DataFileEdit& edit, const DataFileCoding& coding) {
    std::vector<std::u16string> keys;
    keys.reserve(edit.people.size());
    for (size_t i = 0; i < edit.people.size(); ++i) {
        keys.emplace_back();
        AppendDecimal(keys.back(), static_cast<int64_t>(i + 1));
    }
    // ANSI when it holds every person (a file that any reader of this
    // format reads), otherwise UTF-8 with a mark.
    std::vector<TextEncoding> tries;
    // A given encoding is the only one tried, so a person it cannot hold makes the whole edit
    // fail.
    if (coding.decoding.encoding)
        tries = {*coding.decoding.encoding};
    else
        tries = {TextEncoding::Ansi, TextEncoding::Utf8};
    std::optional<DataFileWrite> failure;
    NewLines lines;
    for (TextEncoding encoding : tries) {
        // The assignment is meant: an engaged result is a failure. A broken rule ends the attempts
        // at once, while text the encoding cannot hold moves on to the next one.
        if ((failure = MakeLines(edit.people, keys, encoding, coding, lines))) {
            if (failure->status == WriteStatus::Refused) return *failure;
            continue;
        }
        DataFileWrite result;
        result.encoding = encoding;
        result.created = true;
        const std::string lineEnd = LineEndBytes(u"\r\n", encoding);
        std::string comment;
        // The comment is pure ASCII, so the result needs no check.
        Encode(kNewDataFileComment, encoding, coding, comment);
        // 3 is the length of the longest mark, and the extra line end is the comment's.
        result.bytes.reserve(3 + comment.size() + lines.bytes.size() + (lines.size() + 1) * lineEnd.size());
        if (encoding == TextEncoding::Utf8) result.bytes = kUtf8Mark;
        if (encoding == TextEncoding::Utf16Le) result.bytes = "\xFF\xFE";
        if (encoding == TextEncoding::Utf16Be) result.bytes = "\xFE\xFF";
        result.bytes += comment;
        result.bytes += lineEnd;
        for (size_t i = 0; i < lines.size(); ++i) {
            result.bytes += lines[i];
            result.bytes += lineEnd;
        }
        const auto asAdded = [&edit](size_t i, const CItem& read) {
            return ReadsAs(read, edit.people[i], static_cast<int32_t>(i + 1));
        };
        // This also catches ANSI bytes that the detection would take for UTF-8. The windows-1252
        // text "Ã©" is C3 A9, which is "é" in UTF-8; read back that way, the name differs and the
        // next encoding gets its turn.
        if (!ReadsAsExpected(result.bytes, coding.decoding, lines.size(), asAdded, edit.keepRecords,
                             result.records)) {
            failure = Failure(WriteStatus::ReadsDifferently, kReadsDifferently);
            continue;
        }
        for (size_t i = 0; i < lines.size(); ++i)
            result.numbers.push_back(static_cast<int64_t>(i + 1));
        return result;
    }
    // failure is engaged here: tries is never empty, and each pass that did not return has set it.
    return *failure;
}

// The index of the line holding the byte at place, or lines.size().
size_t LineAt(const std::vector<Line>& lines, uint64_t place) {
    // The lines follow each other without gaps, so the first one ending after place holds it. With
    // ends at 10 and 25, place 10 belongs to the second line; a place inside a line end belongs to
    // the line it ends.
    const auto found = std::upper_bound(lines.begin(), lines.end(), place,
                                        [](uint64_t at, const Line& line) { return at < line.end; });
    return static_cast<size_t>(found - lines.begin());
}

// The record of the file that source was read from: at its place with its
// bytes, or else the one record with its bytes.
std::optional<size_t> FindSource(const std::vector<Record>& records, const RecordSource& source) {
    std::optional<size_t> sameBytes;
    size_t count = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const RecordSource& now = records[i].source;
        // The bytes must match in either case. If lines were added or removed further up, the
        // offset has moved but the bytes still identify the record, provided no other record has
        // the same ones. With two equal lines and neither at the old offset, nothing is returned
        // rather than a guess.
        if (now.bytes != source.bytes) continue;
        if (now.offset == source.offset) return i;
        sameBytes = i;
        ++count;
    }
    if (count == 1) return sameBytes;
    return std::nullopt;
}

} // namespace

std::u16string RecordLineText(std::u16string_view key, const CItem& person) {
    std::u16string text;
    AppendRecordLineText(text, key, person);
    return text;
}

// current is null when there is no file. Every failure returns before any bytes are handed out, so
// a result with status Written is a complete new file content that has passed the read-back.
DataFileWrite PlanDataFileEdit(const std::string* current, const DataFileEdit& edit,
                               const DataFileCoding& coding) {
    using Kind = DataFileEdit::Kind;
    // Only adding can start a file; the other kinds need an existing line.
    if (!current) {
        if (edit.kind != Kind::Add)
            return Failure(WriteStatus::NoFile, u"There is no data file: the person cannot be found in it.");
        return NewFile(edit, coding);
    }
    const std::string& bytes = *current;
    FileRead read;
    if (!ReadRecords(bytes, coding.decoding, read))
        return Failure(WriteStatus::ReadFailed, u"The data file cannot be read.");
    const TextEncoding encoding = read.layout.encoding;
    const std::vector<Line> lines = SplitLines(bytes, read.layout.mark, encoding);

    // The line the edit is about, and the records as they should read after.
    std::optional<size_t> target;
    // lines.size() means "no line". It stays so for an added person, and the splice loop below
    // then treats every line as an old one.
    size_t targetLine = lines.size();
    std::vector<std::u16string> keys;
    std::vector<int32_t> numbers; // as the reader reads the keys
    // The numbers handed out to added people, returned to the caller; empty for the other kinds.
    std::vector<int64_t> given;
    if (edit.kind != Kind::Add) {
        // A piece is only part of a physical line, so replacing or removing it would tear the rest
        // apart.
        if (edit.source.piece) return Failure(WriteStatus::LinePiece, kLinePiece);
        target = edit.source.known ? FindSource(read.records, edit.source) : std::nullopt;
        if (!target) return Failure(WriteStatus::ChangedMeanwhile, kChangedMeanwhile);
        const RecordSource& found = read.records[*target].source;
        // Asked again of the record found now, since its bytes can match the source while it is a
        // piece of a longer line today.
        if (found.piece) return Failure(WriteStatus::LinePiece, kLinePiece);
        targetLine = LineAt(lines, found.offset);
        // The reader and SplitLines must agree on where the line starts and how long its text is,
        // or the splice would hit the wrong bytes.
        if (targetLine == lines.size() || lines[targetLine].start != found.offset ||
            lines[targetLine].textEnd - lines[targetLine].start != found.bytes.size())
            return Failure(WriteStatus::ChangedMeanwhile, kChangedMeanwhile);
        if (edit.kind == Kind::Replace) {
            if (edit.people.size() != 1)
                return Failure(WriteStatus::Refused, u"One person replaces one line.");
            // The key stays as it was written.
            std::u16string line;
            std::u16string key;
            const std::string_view raw(found.bytes);
            // Decoded before "=" is looked for, because a byte 3D need not be that character: in
            // UTF-16 it is also half of U+013D.
            switch (encoding) {
            case TextEncoding::Ansi:
                coding.decoding.ansi(raw, line);
                break;
            case TextEncoding::Utf8:
                DecodeUtf8(raw, line);
                break;
            default:
                line.clear();
                // i + 1 passes over a last byte without its partner.
                for (size_t i = 0; i + 1 < raw.size(); i += 2) {
                    const auto a = static_cast<unsigned char>(raw[i]),
                               b = static_cast<unsigned char>(raw[i + 1]);
                    line +=
                        static_cast<char16_t>(encoding == TextEncoding::Utf16Be ? a << 8 | b : b << 8 | a);
                }
                break;
            }
            // "=" is always found, after at least one character: SplitRecordLine makes no record
            // of a line otherwise.
            key = line.substr(0, line.find(u'='));
            keys.push_back(key);
            numbers.push_back(read.records[*target].item.m_nNumber);
        }
    } else {
        // New numbers follow the highest one and gaps are not filled: after 1, 2 and 9 comes 10.
        // Starting from 0 gives the first person 1 when there are no records.
        int64_t highest = 0;
        for (const Record& record : read.records)
            highest = std::max<int64_t>(highest, record.item.m_nNumber);
        for (size_t i = 0; i < edit.people.size(); ++i) {
            const int64_t number = highest + 1 + static_cast<int64_t>(i);
            keys.emplace_back();
            AppendDecimal(keys.back(), number);
            // The key is written in full, but the item's number is 32 bits wide. After 2147483647
            // the key is 2147483648 and is expected to read as 2147483647; the read-back decides
            // whether it does.
            numbers.push_back(static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX)));
            given.push_back(number);
        }
    }

    // The new lines, in the file's encoding or, when asked, in UTF-8.
    TextEncoding writtenEncoding = encoding;
    bool convert = false;
    NewLines newLines;
    if (edit.kind != Kind::Remove) {
        auto failure = MakeLines(edit.people, keys, encoding, coding, newLines);
        // NotInAnsi arises only when the file is in ANSI, so convert implies that the old lines
        // are ANSI too; appendOld relies on this.
        if (failure && failure->status == WriteStatus::NotInAnsi && edit.toUtf8) {
            convert = true;
            writtenEncoding = TextEncoding::Utf8;
            failure = MakeLines(edit.people, keys, writtenEncoding, coding, newLines);
        }
        if (failure) return *failure;
    }

    // Where added people go: after the last record's line, else before the
    // line with an empty key, else at the end.
    size_t insertBefore = lines.size();
    // Taking the place after the last record keeps added people in front of a line with an empty
    // key, which SplitRecordLine reports as the end of the data, and in front of closing comments.
    if (edit.kind == Kind::Add) {
        if (!read.records.empty())
            insertBefore = LineAt(lines, read.records.back().source.offset) + 1;
        else if (read.layout.endOfData)
            insertBefore = LineAt(lines, *read.layout.endOfData);
    }

    // Counted in the old encoding but written in the new one, which differs after a conversion.
    const std::u16string lineEndText = UsualLineEnd(bytes, lines, encoding);
    const std::string lineEnd = LineEndBytes(lineEndText, writtenEncoding);
    std::string out;
    out.reserve(bytes.size() + newLines.bytes.size() + (newLines.size() + 1) * lineEnd.size());
    // A converted file gets a mark so that it is recognised as UTF-8 from now on; otherwise the
    // old mark, if there is one, is kept as it was.
    if (convert)
        out = kUtf8Mark;
    else
        out.assign(bytes, 0, read.layout.mark);
    // Without a conversion the old bytes are copied undecoded, so a line keeps even bytes that
    // stand for no character.
    const auto appendOld = [&](std::string_view text) {
        if (!convert) {
            out += text;
            return;
        }
        std::u16string decoded;
        coding.decoding.ansi(text, decoded);
        AppendUtf8(out, decoded);
    };
    const auto appendNew = [&](bool lastWithoutEnd) {
        // A file whose last line has no line end keeps it so.
        for (size_t i = 0; i < newLines.size(); ++i) {
            out += newLines[i];
            if (!(lastWithoutEnd && i + 1 == newLines.size())) out += lineEnd;
        }
    };
    // Runs one step past the last line so that people can also be inserted at the end of the file.
    for (size_t i = 0; i <= lines.size(); ++i) {
        if (edit.kind == Kind::Add && i == insertBefore) {
            const bool atEnd = i == lines.size();
            // Only the last line can lack its line end. It gets one before the new lines, and the
            // last new line goes without instead: adding to "1=A;;0;;" gives that line, a line
            // end, then the new line with nothing after it.
            const bool previousOpen = i > 0 && lines[i - 1].textEnd == lines[i - 1].end;
            if (previousOpen) out += lineEnd;
            appendNew(atEnd && previousOpen);
        }
        if (i == lines.size()) break;
        const Line& line = lines[i];
        const std::string_view text(bytes.data() + line.start, line.textEnd - line.start);
        const std::string_view end(bytes.data() + line.textEnd, line.end - line.textEnd);
        if (i == targetLine && edit.kind == Kind::Remove) {
            // The last line without a line end takes the line end before it
            // along, so the file still ends without one.
            if (end.empty() && i > 0 && !out.empty()) {
                // Removing "B" from "A\nB" must leave "A", not "A\n". The cut can use the old
                // length because a removal never converts, so the previous line end was copied
                // unchanged.
                const Line& previous = lines[i - 1];
                out.resize(out.size() - (previous.end - previous.textEnd));
            }
            continue;
        }
        // Only the text is exchanged; the line keeps its own line end, whatever the others use.
        if (i == targetLine && edit.kind == Kind::Replace)
            out += newLines[0];
        else
            appendOld(text);
        out += end; // CR and LF are the same bytes in ANSI and UTF-8
    }

    // The records as they should read now.
    const std::vector<Record>& old = read.records;
    const auto asBefore = [&old](size_t i, const CItem& now) {
        return ReadsAs(now, old[i].item, old[i].item.m_nNumber);
    };
    const auto expected = [&](size_t i, const CItem& now) {
        switch (edit.kind) {
        case Kind::Remove:
            // Records behind the removed one move up by one: with target 1, the record now at 1
            // must be the old one at 2.
            return asBefore(i < *target ? i : i + 1, now);
        case Kind::Replace:
            return i == *target ? ReadsAs(now, edit.people.front(), numbers.front()) : asBefore(i, now);
        default:
            return i < old.size() ? asBefore(i, now)
                                  : ReadsAs(now, edit.people[i - old.size()], numbers[i - old.size()]);
        }
    };
    // One fewer, more by the number of people added, or unchanged. A record lost or gained
    // elsewhere fails the check even if the others match.
    const size_t count = edit.kind == Kind::Remove ? old.size() - 1
                         : edit.kind == Kind::Add  ? old.size() + edit.people.size()
                                                   : old.size();
    DataFileDecoding decoding = coding.decoding;
    // An encoding that was given described the old ANSI bytes; the converted ones are to be
    // recognised by their mark.
    if (convert) decoding.encoding.reset();
    CPersonRecords records;
    if (!ReadsAsExpected(out, decoding, count, expected, edit.keepRecords, records)) {
        // New text can make an ANSI file be detected as another encoding. UTF-8 is then offered as
        // the way out; no single field is known to be the cause, so the name is reported. A
        // removal brings no new text and gets the plain failure.
        if (encoding == TextEncoding::Ansi && !convert && edit.kind != Kind::Remove) {
            DataFileWrite notIn = Failure(WriteStatus::NotInAnsi, kNotInAnsi);
            notIn.field = PersonField::Name;
            return notIn;
        }
        return Failure(WriteStatus::ReadsDifferently, kReadsDifferently);
    }
    DataFileWrite result;
    result.bytes = std::move(out);
    result.encoding = writtenEncoding;
    result.numbers = given;
    result.records = std::move(records);
    return result;
}

// Reads the file afresh for each edit, so the plan rests on its present contents and not on what
// was loaded earlier.
DataFileWrite ChangeDataFile(const DataFileStore& store, const std::u16string& path, const DataFileEdit& edit,
                             const DataFileCoding& coding) {
    const FileBytes now = store.read(path);
    if (now.state == FileBytes::State::Failed) return Failure(WriteStatus::ReadFailed, now.message);
    // Neither failed nor read means that there is no file, which the plan is told by a null
    // pointer.
    const bool exists = now.state == FileBytes::State::Read;
    DataFileWrite result = PlanDataFileEdit(exists ? &now.bytes : nullptr, edit, coding);
    // Anything but Written ends here, before the store is asked to save, so a refused edit leaves
    // the file alone.
    if (result.status != WriteStatus::Written) return result;
    // exists tells the store whether there is an old file to back up and replace.
    const SaveOutcome saved = store.save(path, result.bytes, exists);
    if (!saved.saved) return Failure(WriteStatus::SaveFailed, saved.message);
    return result;
}
