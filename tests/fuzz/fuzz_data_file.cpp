// Fuzz target: the data file from raw bytes, read as the program and
// fennora-cli read it. Checks
// - the line reader against a plain splitting of the bytes (texts, warnings,
//   line numbers), with the loader's buffer size or another one;
// - the record grammar against a plain split of each line into fields, that
//   the three line decoders agree on the file's structure, and that UTF-8
//   decoding loses nothing it need not;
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

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/record_store.h"
#include "cli/row_order.h"
#include "data/calendar.h"
#include "data/data_file.h"
#include "data/line_reader.h"
#include "data/list_compare.h"
#include "data/row_texts.h"
#include "data/text_codecs.h"
#include "fuzz_support.h"
#include "memory_file.h"
#include "reminders/reminder_rule.h"

namespace {

constexpr size_t kHeaderSize = 8;
constexpr int kLoaderSize = CLineReader::kBufferSize;

// The calendar of the program, written out on its own: every fourth year
// is a leap year.
int MonthLength(int month, int year) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
}

struct Setting {
    Date today;
    bool shortDates = false;
    uint8_t encoding = 0;
    bool cliOrder = false;
    int16_t notifyDays = 3;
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

bool IsAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int DigitsValue(std::u16string_view digits) {
    int value = 0;
    for (char16_t c : digits)
        value = value * 10 + (c - u'0');
    return value;
}

bool AllDigits(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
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

// ---- Row texts -------------------------------------------------------------

// Days from today to the next time each (month, day) comes round, found by
// walking the calendar a day at a time. 29 February counts as 1 March in a
// year without it (but not on today's 1 March: that birthday has passed).
struct CalendarWalk {
    int days[13][32];
    int year[13][32];
};

void WalkFrom(const Date& today, CalendarWalk& walk) {
    for (auto& row : walk.days)
        std::fill(std::begin(row), std::end(row), -1);
    Date date = today;
    for (int k = 0; k <= 400; ++k) {
        auto reach = [&](int month, int day) {
            if (walk.days[month][day] >= 0) return;
            walk.days[month][day] = k;
            walk.year[month][day] = date.year;
        };
        reach(date.month, date.day);
        if (k > 0 && date.month == 3 && date.day == 1 && date.year % 4 != 0) reach(2, 29);
        if (++date.day > MonthLength(date.month, date.year)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
}

// A decimal text as AppendDecimal writes it: an optional minus sign, then at
// least minDigits digits, with leading zeros only to reach minDigits.
bool ReadDecimal(std::u16string_view text, size_t minDigits, int64_t& value) {
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 18 || !AllDigits(text)) return false;
    value = 0;
    for (char16_t c : text)
        value = value * 10 + (c - u'0');
    if (negative && value == 0) return false;
    const size_t natural = std::to_string(value).size();
    if (text.size() != std::max(natural, minDigits)) return false;
    if (negative) value = -value;
    return true;
}

template <class Where>
void CheckDateText(const std::u16string& text, const CItem& item, bool shortDates, Where where) {
    static const char16_t* const months[12] = {u"January",   u"February", u"March",    u"April",
                                               u"May",       u"June",     u"July",     u"August",
                                               u"September", u"October",  u"November", u"December"};
    auto what = [&] { return where() + ": date text " + Shown(text); };
    std::vector<std::u16string_view> parts;
    std::u16string_view rest = text;
    const char16_t separator = shortDates ? u'.' : u' ';
    for (size_t at; (at = rest.find(separator)) != std::u16string_view::npos;) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    parts.push_back(rest);
    FUZZ_CHECK(parts.size() == 3, what());
    int64_t day = 0, month = 0, year = 0;
    FUZZ_CHECK(ReadDecimal(parts[0], shortDates ? 2 : 1, day) && day == item.m_nDay, what());
    FUZZ_CHECK(ReadDecimal(parts[2], 1, year) && year == item.m_nYear, what());
    if (!shortDates && item.m_nMonth >= 1 && item.m_nMonth <= 12)
        FUZZ_CHECK(parts[1] == months[item.m_nMonth - 1], what());
    else
        FUZZ_CHECK(ReadDecimal(parts[1], shortDates ? 2 : 1, month) && month == item.m_nMonth, what());
}

bool IsRealDate(const CItem& item) {
    // 29 February is real in every year: it counts as 1 March in the others.
    return item.m_nMonth >= 1 && item.m_nMonth <= 12 && item.m_nDay >= 1 &&
           item.m_nDay <= MonthLength(item.m_nMonth, 0);
}

void CheckRow(const CItem& item, const RowTexts& row, const Setting& setting, const CalendarWalk& walk,
              size_t index) {
    auto where = [index] { return "row " + std::to_string(index); };
    FUZZ_CHECK(row.name == item.m_strName, where() + ": name");
    const bool due = IsDue(row.daysLeft, setting.notifyDays);
    if (item.m_nDay == 0 || item.m_nMonth == 0) {
        FUZZ_CHECK(row.birthday == u"-" && row.daysLeft == u"-" && row.age == u"-", where() + ": no date");
        FUZZ_CHECK(!due, where() + ": due without a date");
        return;
    }
    int64_t daysLeft = 0, age = 0;
    FUZZ_CHECK(ReadDecimal(row.daysLeft, 1, daysLeft), where() + ": Days Left " + Shown(row.daysLeft));
    FUZZ_CHECK(ReadDecimal(row.age, 1, age), where() + ": Age " + Shown(row.age));
    CheckDateText(row.birthday, item, setting.shortDates, where);
    const int64_t years = int64_t{setting.today.year} - item.m_nYear;
    FUZZ_CHECK(age == years || age == years - 1, where() + ": Age " + std::to_string(age));
    // Days and months outside the calendar simply enter the arithmetic;
    // from two characters of the file it stays within a year or two.
    FUZZ_CHECK(daysLeft >= -400 && daysLeft <= 900, where() + ": Days Left " + std::to_string(daysLeft));
    FUZZ_CHECK(due == (daysLeft >= 0 && daysLeft <= setting.notifyDays),
               where() + ": due " + std::to_string(due) + " with Days Left " + std::to_string(daysLeft) +
                   " and lead time " + std::to_string(setting.notifyDays));
    if (!IsRealDate(item)) return;
    const int expectedDays = walk.days[item.m_nMonth][item.m_nDay];
    FUZZ_CHECK(daysLeft >= 0 && daysLeft <= 366 && daysLeft == expectedDays,
               where() + ": Days Left " + std::to_string(daysLeft) + ", the calendar says " +
                   std::to_string(expectedDays));
    // One year less while the birthday is still to come this year.
    const bool toCome = expectedDays > 0 && walk.year[item.m_nMonth][item.m_nDay] == setting.today.year;
    FUZZ_CHECK(age == years - (toCome ? 1 : 0), where() + ": Age " + std::to_string(age));
}

// ---- fennora-cli's store and list order ------------------------------------

void CheckStoreAndOrder(const std::vector<CItem>& items, const std::vector<RowTexts>& rows,
                        const Setting& setting) {
    CRecordStore store;
    for (const CItem& item : items)
        store.Add(item);
    FUZZ_CHECK(store.Size() == items.size(), "store size");
    std::vector<const CStoredRecord*> stored;
    CItem back;
    store.ForEach([&](const CStoredRecord& record) {
        auto where = [&] { return "stored record " + std::to_string(stored.size()); };
        FUZZ_CHECK(stored.size() < items.size(), where() + ": too many");
        const CItem& item = items[stored.size()];
        record.To(back);
        FUZZ_CHECK(back.m_strName == item.m_strName && back.m_strEmail == item.m_strEmail,
                   where() + ": texts");
        FUZZ_CHECK(back.m_nDay == item.m_nDay && back.m_nMonth == item.m_nMonth &&
                       back.m_nYear == item.m_nYear && back.m_bMale == item.m_bMale,
                   where() + ": fields");
        stored.push_back(&record);
    });
    FUZZ_CHECK(stored.size() == items.size(), "stored records: " + std::to_string(stored.size()));

    for (int column : {0, 1, 2, 3, 255}) {
        for (bool ascending : {true, false}) {
            auto where = [&] {
                return "column " + std::to_string(column) + (ascending ? " ascending" : " descending");
            };
            const std::vector<CSortedRow> order =
                SortRows(store, setting.today, setting.shortDates, column, ascending);
            FUZZ_CHECK(order.size() == items.size(), where() + ": rows");
            std::vector<bool> seen(items.size());
            for (const CSortedRow& row : order) {
                FUZZ_CHECK(row.index < items.size() && !seen[row.index] && row.record == stored[row.index],
                           where() + ": not a permutation");
                seen[row.index] = true;
            }
            const intptr_t param = SortParam(SortKindForColumn(column), ascending);
            for (size_t k = 1; k < order.size(); ++k) {
                const size_t a = order[k - 1].index, b = order[k].index;
                const int c = CompareCellTexts(rows[a].Column(column), rows[b].Column(column), param);
                FUZZ_CHECK(c < 0 || (c == 0 && a < b), where() + ": rows " + std::to_string(a) + " then " +
                                                           std::to_string(b) + ", comparison " +
                                                           std::to_string(c));
            }
        }
    }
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

    CalendarWalk walk;
    WalkFrom(setting.today, walk);
    std::vector<RowTexts> rows;
    rows.reserve(items.size());
    for (const CItem& item : items) {
        rows.push_back(MakeRowTexts(item, setting.today, setting.shortDates));
        CheckRow(item, rows.back(), setting, walk, rows.size() - 1);
    }
    if (setting.cliOrder) CheckStoreAndOrder(items, rows, setting);
    return 0;
}
