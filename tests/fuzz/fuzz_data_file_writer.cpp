// Fuzz target: the data file writer on a random file and a random edit.
// Checks that a written file reads back as the records before with exactly
// the edit applied (the person added with the next number, replaced in
// place, or gone), that the bytes outside the changed line are the old
// file's (a common head and tail, compared plainly), that the new line holds
// no line end, and that a refusal names a rule the person breaks.
//
// Input: byte 0 the edit (bits 0-1: add, replace, remove, add two; bit 2:
// save an ANSI file as UTF-8 when it must), byte 1 which record, byte 2 the
// day, byte 3 the month, bytes 4-5 the year (little-endian, taken modulo
// 10002 and minus 1), byte 6 bit 0 the gender, byte 7 the name's length and
// byte 8 the address's length (bytes of UTF-8 after the header), then the
// name, the address and the file.

#include <cstdint>
#include <string>
#include <vector>

#include "data/byte_file_memory.h"
#include "data/data_file_writer.h"
#include "data/text_codecs.h"
#include "fuzz_support.h"

namespace {

constexpr size_t kHeaderSize = 9;

struct Record {
    CItem item;
    RecordSource source;
};

std::vector<Record> Read(const std::string& bytes, const DataFileDecoding& decoding) {
    std::vector<Record> records;
    ReadDataFileWithSources(MemoryBytesOpener(bytes), u"", decoding, nullptr,
                            [&records](const CItem& item, const RecordSource& source) {
                                records.push_back({item, source});
                            });
    return records;
}

std::string Describe(const CItem& item) {
    return std::to_string(item.m_nNumber) + " " + Shown(item.m_strName) + " " + std::to_string(item.m_nDay) +
           "." + std::to_string(item.m_nMonth) + "." + std::to_string(item.m_nYear) +
           (item.m_bMale ? " m " : " w ") + Shown(item.m_strEmail);
}

bool Same(const CItem& a, const CItem& b) {
    return a.m_nNumber == b.m_nNumber && a.m_strName == b.m_strName && a.m_nDay == b.m_nDay &&
           a.m_nMonth == b.m_nMonth && a.m_nYear == b.m_nYear && a.m_bMale == b.m_bMale &&
           a.m_strEmail == b.m_strEmail;
}

size_t CommonHead(const std::string& a, const std::string& b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

size_t CommonTail(const std::string& a, const std::string& b, size_t most) {
    size_t n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

bool HoldsLineEnd(std::string_view bytes) {
    return bytes.find('\r') != std::string_view::npos || bytes.find('\n') != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderSize) return 0;
    const uint8_t* const header = data;
    const size_t nameLength = header[7], emailLength = header[8];
    if (size < kHeaderSize + nameLength + emailLength) return 0;
    const char* at = reinterpret_cast<const char*>(data) + kHeaderSize;
    CItem person;
    person.m_strName = Utf8ToUtf16(std::string_view(at, nameLength));
    person.m_strEmail = Utf8ToUtf16(std::string_view(at + nameLength, emailLength));
    person.m_nDay = header[2];
    person.m_nMonth = header[3];
    person.m_nYear = static_cast<int>((header[4] | header[5] << 8) % 10002) - 1;
    person.m_bMale = header[6] & 1;
    const std::string before(at + nameLength + emailLength, size - kHeaderSize - nameLength - emailLength);

    const DataFileCoding coding{DataFileDecoding{std::nullopt, DecodeWindows1252, true}, EncodeWindows1252};
    const std::vector<Record> old = Read(before, coding.decoding);
    DataFileEdit edit;
    const int kind = header[0] & 3;
    edit.kind = kind == 1   ? DataFileEdit::Kind::Replace
                : kind == 2 ? DataFileEdit::Kind::Remove
                            : DataFileEdit::Kind::Add;
    edit.toUtf8 = header[0] & 4;
    size_t target = 0;
    if (edit.kind != DataFileEdit::Kind::Add) {
        if (old.empty()) return 0;
        target = header[1] % old.size();
        edit.source = old[target].source;
    }
    if (edit.kind != DataFileEdit::Kind::Remove) edit.people.push_back(person);
    if (kind == 3) {
        CItem second = person;
        second.m_strName += u"2";
        edit.people.push_back(second);
    }

    const DataFileWrite result = PlanDataFileEdit(&before, edit, coding);
    if (result.status == WriteStatus::Refused) {
        const auto broken = CheckPerson(edit.people.at(result.person));
        FUZZ_CHECK(broken || result.field == PersonField::Line, Shown(result.message));
        return 0;
    }
    // The file is the one the line was read from.
    FUZZ_CHECK(result.status != WriteStatus::ChangedMeanwhile, "the line read was not found again");
    if (result.status == WriteStatus::LinePiece) {
        FUZZ_CHECK(edit.source.piece, "a whole line refused as a piece");
        return 0;
    }
    if (result.status != WriteStatus::Written) return 0;

    // The records as they should read now.
    std::vector<CItem> expected;
    for (const Record& record : old)
        expected.push_back(record.item);
    if (edit.kind == DataFileEdit::Kind::Remove) {
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(target));
    } else if (edit.kind == DataFileEdit::Kind::Replace) {
        const int32_t number = expected[target].m_nNumber;
        expected[target] = person;
        expected[target].m_nNumber = number;
    } else {
        int64_t highest = 0;
        for (const CItem& item : expected)
            highest = std::max<int64_t>(highest, item.m_nNumber);
        for (const CItem& added : edit.people) {
            expected.push_back(added);
            expected.back().m_nNumber = static_cast<int32_t>(std::min<int64_t>(++highest, INT32_MAX));
        }
    }
    const std::vector<Record> now =
        Read(result.bytes, DataFileDecoding{std::nullopt, DecodeWindows1252, true});
    FUZZ_CHECK(now.size() == expected.size(),
               std::to_string(now.size()) + " records, not " + std::to_string(expected.size()));
    for (size_t i = 0; i < now.size(); ++i)
        FUZZ_CHECK(Same(now[i].item, expected[i]), Describe(now[i].item) + " != " + Describe(expected[i]));

    // Bytes: the old file's outside the changed line (unless the whole file
    // was saved in another encoding).
    const bool converted = !before.empty() && result.bytes.substr(0, 3) == "\xEF\xBB\xBF" &&
                           before.substr(0, 3) != "\xEF\xBB\xBF";
    if (converted) return 0;
    const std::string& after = result.bytes;
    const size_t head = CommonHead(before, after);
    const size_t tail = CommonTail(before, after, std::min(before.size(), after.size()) - head);
    if (edit.kind == DataFileEdit::Kind::Remove) {
        FUZZ_CHECK(head + tail == after.size(), "more than one line removed");
        FUZZ_CHECK(before.size() - after.size() >= edit.source.bytes.size() &&
                       before.size() - after.size() <= edit.source.bytes.size() + 4,
                   "removed " + std::to_string(before.size() - after.size()) + " bytes for a line of " +
                       std::to_string(edit.source.bytes.size()));
    } else {
        const size_t kept = edit.kind == DataFileEdit::Kind::Replace
                                ? before.size() - edit.source.bytes.size()
                                : before.size();
        FUZZ_CHECK(head + tail >= kept, "bytes outside the line changed");
        if (edit.kind == DataFileEdit::Kind::Replace && result.encoding != TextEncoding::Utf16Le &&
            result.encoding != TextEncoding::Utf16Be)
            FUZZ_CHECK(!HoldsLineEnd(std::string_view(after).substr(head, after.size() - head - tail)),
                       "the new line holds a line end");
    }
    return 0;
}
