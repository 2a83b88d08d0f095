#include "data/data_file.h"

#include <new>
#include <vector>

#include "data/byte_file_stdio.h"
#include "data/decimal.h"

const char16_t kLoadFailedMessage[] = u"Ini-file missing or incorrectly formatted.";

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The e-mail part without its last character, the record's closing
// separator. A surrogate pair is one character.
std::u16string_view WithoutClosingCharacter(std::u16string_view part) {
    if (part.empty()) return part;
    size_t drop = 1;
    if (part.size() >= 2 && IsLowSurrogate(part.back()) && IsHighSurrogate(part[part.size() - 2])) drop = 2;
    return part.substr(0, part.size() - drop);
}

} // namespace

void ParseDate(std::u16string_view text, int32_t& day, int32_t& month, int32_t& year) {
    if (text.empty()) return;
    day = ParseDecimal(text.substr(0, 2));
    month = text.size() > 3 ? ParseDecimal(text.substr(3, 2)) : 0;
    year = ParseDecimal(text.substr(text.size() > 4 ? text.size() - 4 : 0));
}

LineKind ParseRecordLine(std::u16string_view line, CItem& item) {
    if (!line.empty() && line.front() == u';') return LineKind::Ignored;
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return LineKind::Ignored;
    if (equals == 0) return LineKind::EndOfData;

    const std::u16string_view rest = line.substr(equals + 1);
    const size_t first = rest.find(u';');
    const size_t second = first == std::u16string_view::npos ? first : rest.find(u';', first + 1);
    const size_t third = second == std::u16string_view::npos ? second : rest.find(u';', second + 1);
    if (third == std::u16string_view::npos) return LineKind::Ignored;

    item.m_nNumber = ParseDecimal(line.substr(0, equals));
    item.m_strName.assign(rest.substr(0, first));
    item.m_nDay = item.m_nMonth = item.m_nYear = 0;
    ParseDate(rest.substr(first + 1, second - first - 1), item.m_nDay, item.m_nMonth, item.m_nYear);
    item.m_bMale = rest.substr(second + 1, third - second - 1) == u"1";
    item.m_strEmail.assign(WithoutClosingCharacter(rest.substr(third + 1)));
    return LineKind::Record;
}

bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DecodeIntoFn& decode,
                  const WarningFn& warn, const RecordFn& onRecord) {
    try {
        CLineReader reader(open, warn);
        if (!reader.Open(path)) return false;
        std::vector<char> bytes(static_cast<size_t>(reader.BufferSize()));
        std::u16string line;
        CItem item;
        while (reader.GetNextLine(bytes.data(), reader.BufferSize()) != 0) {
            // Lines are zero-terminated: a NUL byte ends the line there.
            decode(std::string_view(bytes.data()), line);
            switch (ParseRecordLine(line, item)) {
            case LineKind::Ignored:
                break;
            case LineKind::Record:
                onRecord(item);
                break;
            case LineKind::EndOfData:
                reader.Close();
                return true;
            }
        }
        reader.Close();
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
