/*
 * Plans adds, replacements and removals on a data file held as a byte string and compares the
 * outcome byte for byte with what it should be. Apply passes the bytes, the edit and a fixed code
 * page to PlanDataFileEdit; the expected bytes come from TextLine lists through FileOf or are
 * spelled out in a case. ReadBack then runs the reader over bytes, so that the writer is also held
 * to what the reader makes of its output. A replacement or removal names its line by a
 * RecordSource, so such tests read the file first and take the source from there.
 */
#include "data/data_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/byte_file_memory.h"
#include "data/text_codecs.h"
#include "utf16_bytes.h"

using namespace std::string_literals;

namespace {

// The two UTF-8 forms differ in Mark alone; InForm gives the same bytes for both.
enum class Form { Ansi, Utf8Mark, Utf8, Utf16Le, Utf16Be };
// Mixed picks each line's end by the line's index, from kMixed in ShapeLines.
enum class Ends { CrLf, Lf, Mixed };

const char* FormName(Form form) {
    switch (form) {
    case Form::Ansi:
        return "ANSI";
    case Form::Utf8Mark:
        return "UTF-8 with mark";
    case Form::Utf8:
        return "UTF-8";
    case Form::Utf16Le:
        return "UTF-16 LE";
    case Form::Utf16Be:
        return "UTF-16 BE";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point here when a form is added.
    return "?";
}

// Decoder and encoder must belong to the same code page, or a name would read back differently
// from how it was written. Fixing it to Windows-1252 also keeps the expected bytes independent of
// the machine's own setting.
DataFileCoding Cp1252() {
    return DataFileCoding{DataFileDecoding{std::nullopt, DecodeWindows1252, true}, EncodeWindows1252};
}

// Text in a form's bytes, without a mark.
std::string InForm(std::u16string_view text, Form form) {
    std::string bytes;
    switch (form) {
    case Form::Ansi:
        EXPECT_TRUE(EncodeWindows1252(text, bytes));
        return bytes;
    case Form::Utf8Mark:
    case Form::Utf8:
        return Utf16ToUtf8(text);
    case Form::Utf16Le:
        // The flag chooses the byte order: false puts the low byte first, true the high byte.
        return Utf16Bytes(text, false);
    case Form::Utf16Be:
        return Utf16Bytes(text, true);
    }
    return bytes;
}

// Ansi and Utf8 yield an empty string, so a file in those forms begins directly with its first
// line. The reader then has only the bytes themselves to tell the two apart.
std::string Mark(Form form) {
    switch (form) {
    case Form::Utf8Mark:
        return "\xEF\xBB\xBF";
    case Form::Utf16Le:
        return "\xFF\xFE";
    case Form::Utf16Be:
        return "\xFE\xFF";
    default:
        return {};
    }
}

// A line of a file as the test writes it: its text and its line end.
struct TextLine {
    std::u16string text;
    // Kept apart from the text so that a test can change one and leave the other; empty for a last
    // line that stops without a line end.
    std::u16string end;
};

// The mark goes in once, at the front, even when there are no lines. Line ends pass through InForm
// together with the text, so in UTF-16 a CR LF takes four bytes.
std::string FileOf(const std::vector<TextLine>& lines, Form form) {
    std::string bytes = Mark(form);
    for (const TextLine& line : lines)
        bytes += InForm(line.text + line.end, form);
    return bytes;
}

// A year of 0 means a birthday without a year, written as "11.06." with nothing after the second
// dot. The number stays 0 for people to be added, because the writer hands out the key; expected
// people carry the key they should read back with.
CItem Person(std::u16string name, int day, int month, int year, bool male, std::u16string email,
             int number = 0) {
    CItem item;
    item.m_nNumber = number;
    item.m_strName = std::move(name);
    item.m_nDay = day;
    item.m_nMonth = month;
    item.m_nYear = year;
    item.m_bMale = male;
    item.m_strEmail = std::move(email);
    return item;
}

// Both lists grow in the same callback, so items[i] was read from the line that sources[i]
// describes.
struct Read {
    std::vector<CItem> items;
    std::vector<RecordSource> sources;
};

// Uses the same code page as Apply. A failed read marks the test as failed but still returns the
// people collected so far, so callers that index the lists check their size first.
Read ReadBack(const std::string& bytes) {
    Read read;
    EXPECT_TRUE(ReadDataFileWithSources(MemoryBytesOpener(bytes), u"", Cp1252().decoding, nullptr,
                                        [&](const CItem& item, const RecordSource& source) {
                                            read.items.push_back(item);
                                            read.sources.push_back(source);
                                        }));
    return read;
}

// Declared ahead because ExpectWrittenPeople calls it before its definition.
void ExpectPeople(const std::vector<CItem>& actual, const std::vector<CItem>& expected);

// The people a written result hands back are those its bytes read as, each
// with the place and bytes of its line, and they are the expected people.
void ExpectWrittenPeople(const DataFileWrite& result, const std::vector<CItem>& expected) {
    const Read read = ReadBack(result.bytes);
    ExpectPeople(read.items, expected);
    std::vector<CItem> items;
    for (const CPersonRecord& record : result.records)
        items.push_back(record.m_item);
    ExpectPeople(items, expected);
    // The loop indexes records by positions in sources, so the sizes must agree first. A failed
    // ASSERT leaves this function only; the calling test carries on.
    ASSERT_EQ(result.records.size(), read.sources.size());
    for (size_t i = 0; i < read.sources.size(); ++i) {
        EXPECT_EQ(result.records[i].m_source.offset, read.sources[i].offset);
        EXPECT_EQ(result.records[i].m_source.bytes, read.sources[i].bytes);
        EXPECT_EQ(result.records[i].m_source.known, read.sources[i].known);
    }
}

void ExpectPeople(const std::vector<CItem>& actual, const std::vector<CItem>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Names the person in a failure message, since the index alone says little when the check
        // is called from nested loops.
        SCOPED_TRACE(Utf16ToUtf8(expected[i].m_strName));
        // The number counts too, so an expected person built with the default 0 fails against
        // anyone read with a real key.
        EXPECT_EQ(actual[i].m_nNumber, expected[i].m_nNumber);
        EXPECT_EQ(actual[i].m_strName, expected[i].m_strName);
        EXPECT_EQ(actual[i].m_nDay, expected[i].m_nDay);
        EXPECT_EQ(actual[i].m_nMonth, expected[i].m_nMonth);
        EXPECT_EQ(actual[i].m_nYear, expected[i].m_nYear);
        EXPECT_EQ(actual[i].m_bMale, expected[i].m_bMale);
        EXPECT_EQ(actual[i].m_strEmail, expected[i].m_strEmail);
    }
}

// The shape of a file: which kinds of lines it has and how they end.
struct Shape {
    Form form;
    Ends ends;
    // False drops the end of the last line, so the file stops right after its text.
    bool lastLineEnd;
    // Adds a line with an empty key and one more record behind it, which the reader must not
    // reach.
    bool endOfData;
    // Adds a comment of 2101 characters, beyond the 2047 bytes at which the reader cuts a line.
    // What follows the cut is all c and has no key, so it cannot turn into a record.
    bool overlong;
};

// Form and line ends are named in all cases, the rest only where it departs from the plain file,
// as in "UTF-8, LF, no last line end".
std::string ShapeName(const Shape& s) {
    std::string name = FormName(s.form);
    name += s.ends == Ends::CrLf ? ", CR LF" : s.ends == Ends::Lf ? ", LF" : ", mixed";
    name += s.lastLineEnd ? "" : ", no last line end";
    name += s.endOfData ? ", empty key" : "";
    name += s.overlong ? ", overlong line" : "";
    return name;
}

// The lines of a shape; the records are at the indexes in records.
std::vector<TextLine> ShapeLines(const Shape& s, std::vector<size_t>& records) {
    std::vector<std::u16string> texts = {u"; Birthdays",
                                         u"[Birthdays]",
                                         u"1=Anna Example;07.03.1985;0;anna@example.org;",
                                         u"",
                                         u"no key here",
                                         u"2=B\u00e9rt Sample;25.12.1960;1;;"};
    // Goes in before Carla, so her line moves from index 6 to 7. The tests therefore take
    // positions from records and not from fixed numbers.
    if (s.overlong) texts.push_back(u";" + std::u16string(2100, u'c'));
    texts.push_back(u"3=Carla;11.06.;0;;");
    // Key 4 is chosen on purpose: an added person must still get number 4, which shows that keys
    // behind the empty key do not count towards the highest.
    if (s.endOfData) {
        texts.push_back(u"=end");
        texts.push_back(u"4=After End;01.01.2000;1;;");
    }
    records.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        // Picks lines with a one-character key. The size check comes first because the empty line
        // has no characters to index, and key 4 is left out as it lies behind the empty key. The
        // result is {2, 5, 6}, or {2, 5, 7} with the overlong line.
        if (texts[i].size() > 2 && texts[i][1] == u'=' && texts[i][0] != u'4') records.push_back(i);
    }
    // Mixed: CR LF most often, then LF and CR; never a CR before a lone LF.
    static const std::u16string kMixed[] = {u"\n", u"\r\n", u"\r", u"\r\n"};
    std::vector<TextLine> lines;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::u16string end = s.ends == Ends::CrLf ? u"\r\n" : s.ends == Ends::Lf ? u"\n" : kMixed[i % 4];
        // An empty line consists of its end alone. If it were a lone LF after a line ending in CR,
        // the two would join into one CR LF and the line would vanish, so in a mixed file it gets
        // CR LF.
        if (texts[i].empty()) end = s.ends == Ends::Lf ? u"\n" : u"\r\n";
        lines.push_back({texts[i], end});
    }
    // Done last, when it is known which line is last. In AllShapes this goes with neither the
    // empty key nor the overlong line, so the line cut short is Carla's record.
    if (!s.lastLineEnd) lines.back().end.clear();
    return lines;
}

// A mixed file counts as CR LF because that is its most frequent end: the seven basic lines have
// three CR LF, two LF and two CR.
std::u16string UsualEnd(const Shape& s) {
    return s.ends == Ends::Lf ? u"\n" : u"\r\n";
}

// What a read of any shape must give, in file order. "After End" is missing because it stands
// behind the empty key.
const std::vector<CItem> kShapePeople = {
    Person(u"Anna Example", 7, 3, 1985, false, u"anna@example.org", 1),
    Person(u"B\u00e9rt Sample", 25, 12, 1960, true, u"", 2),
    Person(u"Carla", 11, 6, 0, false, u"", 3),
};

std::vector<Shape> AllShapes() {
    std::vector<Shape> shapes;
    for (Form form : {Form::Ansi, Form::Utf8Mark, Form::Utf8, Form::Utf16Le, Form::Utf16Be}) {
        for (Ends ends : {Ends::CrLf, Ends::Lf, Ends::Mixed}) {
            // Variant 0 is the plain file; 1, 2 and 3 each change one thing, so a failure points
            // to a single cause. Five forms, three kinds of ends and four variants make 60 shapes.
            for (int variant = 0; variant < 4; ++variant)
                shapes.push_back({form, ends, variant != 1, variant == 2, variant == 3});
        }
    }
    return shapes;
}

// Passes the address of the bytes, so even an empty string counts as an existing file. A null
// pointer means that there is no file, which has a test of its own.
DataFileWrite Apply(const std::string& bytes, const DataFileEdit& edit) {
    return PlanDataFileEdit(&bytes, edit, Cp1252());
}

// Each of the edits starts again from the same bytes, and the expected file is the original list
// of lines with just the affected line changed. Comparing whole files shows at once if a mark, a
// foreign line end or a comment was altered on the way.
TEST(DataFileWriter, AddEditAndDeleteInEveryShapeKeepTheOtherLines) {
    const CItem added = Person(u"Zo\u00eb New", 29, 2, 0, false, u"zoe@example.org");
    const CItem edited = Person(u"Bert Changed", 1, 2, 1961, true, u"bert@example.org");
    for (const Shape& shape : AllShapes()) {
        SCOPED_TRACE(ShapeName(shape));
        std::vector<size_t> records;
        const std::vector<TextLine> lines = ShapeLines(shape, records);
        const std::string before = FileOf(lines, shape.form);
        const Read read = ReadBack(before);
        // Makes sure that the shape reads as intended before anything is edited; otherwise a
        // mistake in ShapeLines would look like one in the writer.
        ExpectPeople(read.items, kShapePeople);
        // The edits below index the sources up to 2.
        ASSERT_EQ(read.sources.size(), 3u);

        {
            SCOPED_TRACE("add");
            DataFileEdit edit;
            // The kind keeps its default, which is to add.
            edit.people = {added};
            const DataFileWrite result = Apply(before, edit);
            ASSERT_EQ(result.status, WriteStatus::Written) << Utf16ToUtf8(result.message);
            // One more than the highest key read, which is 3, also in the shapes where a key 4
            // follows the empty key.
            EXPECT_EQ(result.numbers, std::vector<int64_t>{4});
            // After the last record, in the usual line end; a last line
            // without a line end stays so.
            std::vector<TextLine> expected = lines;
            const size_t after = records.back();
            TextLine line{u"4=Zo\u00eb New;29.02.;0;zoe@example.org;", UsualEnd(shape)};
            // With "3=Carla;11.06.;0;;" as the unfinished last line, that line gains the usual end
            // and the new one takes over its place as the line without an end.
            if (expected[after].end.empty()) {
                expected[after].end = UsualEnd(shape);
                line.end.clear();
            }
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(after + 1), line);
            EXPECT_EQ(result.bytes, FileOf(expected, shape.form));
            std::vector<CItem> people = kShapePeople;
            people.push_back(added);
            people.back().m_nNumber = 4;
            ExpectWrittenPeople(result, people);
        }
        {
            SCOPED_TRACE("edit");
            DataFileEdit edit;
            edit.kind = DataFileEdit::Kind::Replace;
            edit.people = {edited};
            edit.source = read.sources[1];
            const DataFileWrite result = Apply(before, edit);
            ASSERT_EQ(result.status, WriteStatus::Written) << Utf16ToUtf8(result.message);
            std::vector<TextLine> expected = lines;
            // Only the text changes. The line keeps its own end, whatever is usual in the file,
            // and its key.
            expected[records[1]].text = u"2=Bert Changed;01.02.1961;1;bert@example.org;";
            EXPECT_EQ(result.bytes, FileOf(expected, shape.form));
            std::vector<CItem> people = kShapePeople;
            people[1] = edited;
            // The edited person was built with number 0; the number read back comes from the key
            // in the file.
            people[1].m_nNumber = 2;
            ExpectWrittenPeople(result, people);
        }
        // The first and the last record. The last one is also the last line of the file in some
        // shapes, which is the harder case.
        for (size_t gone : {size_t{0}, size_t{2}}) {
            SCOPED_TRACE("delete " + std::to_string(gone));
            DataFileEdit edit;
            edit.kind = DataFileEdit::Kind::Remove;
            edit.source = read.sources[gone];
            const DataFileWrite result = Apply(before, edit);
            ASSERT_EQ(result.status, WriteStatus::Written) << Utf16ToUtf8(result.message);
            std::vector<TextLine> expected = lines;
            const size_t at = records[gone];
            // The last line without a line end takes the one before it along.
            if (expected[at].end.empty() && at > 0) expected[at - 1].end.clear();
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            EXPECT_EQ(result.bytes, FileOf(expected, shape.form));
            std::vector<CItem> people = kShapePeople;
            people.erase(people.begin() + static_cast<std::ptrdiff_t>(gone));
            ExpectWrittenPeople(result, people);
        }
    }
}

// Every case adds the same two people in one edit. They must land next to each other in the given
// order, with consecutive numbers.
TEST(DataFileWriter, AddedPeopleGoBeforeTheEmptyKeyAndTakeTheNextNumbers) {
    struct Case {
        const char* name;
        // Whole files, so that untouched lines are compared as well.
        std::string before, after;
    };
    // Numbers continue from the highest key wherever it stands: 9 followed by 3 gives 10 and 11.
    // Keys count as the reader understands them, so " +5" leads to 6 and a full-width 8 to 9. A 7
    // behind the empty key is ignored and numbering starts at 1. With no line end to go by, CR LF
    // is used.
    const Case cases[] = {
        {"empty file", "", "1=A;01.01.2000;1;;\r\n2=B;02.02.;0;b@x;\r\n"},
        {"only a comment, no line end", "; c", "; c\r\n1=A;01.01.2000;1;;\r\n2=B;02.02.;0;b@x;"},
        {"no records before the empty key", "; c\n=stop\n7=Late;01.01.2000;1;;\n",
         "; c\n1=A;01.01.2000;1;;\n2=B;02.02.;0;b@x;\n=stop\n7=Late;01.01.2000;1;;\n"},
        {"highest key, not the last", "9=X;01.01.2000;1;;\r\n3=Y;01.01.2000;1;;\r\n",
         "9=X;01.01.2000;1;;\r\n3=Y;01.01.2000;1;;\r\n10=A;01.01.2000;1;;\r\n11=B;02.02.;0;b@x;\r\n"},
        {"keys as the reader reads them", " +5=X;01.01.2000;1;;\r\nx=Y;01.01.2000;1;;\r\n-9=Z;;;;\r\n",
         " +5=X;01.01.2000;1;;\r\nx=Y;01.01.2000;1;;\r\n-9=Z;;;;\r\n6=A;01.01.2000;1;;\r\n7=B;02.02.;0;b@x;"
         "\r\n"},
        {"full-width digits", "\xEF\xBC\x98=X;01.01.2000;1;;\n",
         "\xEF\xBC\x98=X;01.01.2000;1;;\n9=A;01.01.2000;1;;\n10=B;02.02.;0;b@x;\n"},
    };
    DataFileEdit edit;
    edit.people = {Person(u"A", 1, 1, 2000, true, u""), Person(u"B", 2, 2, 0, false, u"b@x")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFileWrite result = Apply(c.before, edit);
        ASSERT_EQ(result.status, WriteStatus::Written) << Utf16ToUtf8(result.message);
        EXPECT_EQ(result.bytes, c.after);
    }
}

TEST(DataFileWriter, NoFileYetAddMakesOneThatReadsBack) {
    DataFileEdit edit;
    edit.people = {Person(u"Anna", 7, 3, 1985, false, u"")};
    // A null pointer stands for a file that does not exist yet, unlike the empty file in the test
    // above.
    DataFileWrite result = PlanDataFileEdit(nullptr, edit, Cp1252());
    ASSERT_EQ(result.status, WriteStatus::Written);
    EXPECT_TRUE(result.created);
    EXPECT_EQ(result.encoding, TextEncoding::Ansi);
    // The left side is ANSI and the right side UTF-8. They can be equal only as long as the
    // comment is plain ASCII, where both encodings give the same bytes.
    EXPECT_EQ(result.bytes, Utf16ToUtf8(kNewDataFileComment) + "\r\n1=Anna;07.03.1985;0;;\r\n");
    ExpectWrittenPeople(result, {Person(u"Anna", 7, 3, 1985, false, u"", 1)});

    // A name the ANSI code page cannot hold: UTF-8 with a mark.
    edit.people = {Person(u"\u0150d\u00f6n \U0001F382", 7, 3, 1985, true, u"")};
    result = PlanDataFileEdit(nullptr, edit, Cp1252());
    ASSERT_EQ(result.status, WriteStatus::Written);
    EXPECT_EQ(result.encoding, TextEncoding::Utf8);
    EXPECT_EQ(result.bytes.substr(0, 3), "\xEF\xBB\xBF");
    ExpectPeople(ReadBack(result.bytes).items,
                 {Person(u"\u0150d\u00f6n \U0001F382", 7, 3, 1985, true, u"", 1)});

    // ANSI bytes that would read as UTF-8 are not written as ANSI.
    edit.people = {Person(u"\u00c3\u00a9", 7, 3, 1985, true, u"")};
    result = PlanDataFileEdit(nullptr, edit, Cp1252());
    ASSERT_EQ(result.status, WriteStatus::Written);
    EXPECT_EQ(result.encoding, TextEncoding::Utf8);
    ExpectWrittenPeople(result, {Person(u"\u00c3\u00a9", 7, 3, 1985, true, u"", 1)});

    // The person left over from before plays no part: without a file there is no line to remove,
    // and none is created.
    edit.kind = DataFileEdit::Kind::Remove;
    EXPECT_EQ(PlanDataFileEdit(nullptr, edit, Cp1252()).status, WriteStatus::NoFile);
}

TEST(DataFileWriter, AnAnsiFileThatCannotHoldANameIsConvertedOnlyWhenAsked) {
    std::string before;
    // The last line has no line end, so the cases below also cover how the added line is joined
    // on.
    ASSERT_TRUE(EncodeWindows1252(
        u"; Gr\u00fc\u00dfe\r\n1=J\u00fcrgen;07.03.1985;1;;\r\n2=Ren\u00e9e;01.01.2000;0;;", before));
    DataFileEdit edit;
    edit.people = {Person(u"\u0141ukasz", 2, 2, 1990, true, u"")};
    DataFileWrite result = Apply(before, edit);
    // A status apart from Refused, because the same edit succeeds once toUtf8 is set. The field
    // tells which input to point at.
    EXPECT_EQ(result.status, WriteStatus::NotInAnsi);
    EXPECT_EQ(result.field, PersonField::Name);
    EXPECT_FALSE(result.message.empty());
    // The name is made encodable first, so that the address is the one field left to report.
    edit.people[0].m_strName = u"Lukas";
    edit.people[0].m_strEmail = u"\u0142@x.pl";
    EXPECT_EQ(Apply(before, edit).field, PersonField::Email);

    edit.people[0] = Person(u"\u0141ukasz", 2, 2, 1990, true, u"");
    edit.toUtf8 = true;
    result = Apply(before, edit);
    ASSERT_EQ(result.status, WriteStatus::Written) << Utf16ToUtf8(result.message);
    EXPECT_EQ(result.encoding, TextEncoding::Utf8);
    // Conversion covers the whole file: a mark in front, the old umlauts as two bytes each, and
    // the new line at the end. The missing last line end is kept here too.
    EXPECT_EQ(result.bytes,
              "\xEF\xBB\xBF" + Utf16ToUtf8(u"; Gr\u00fc\u00dfe\r\n1=J\u00fcrgen;07.03.1985;1;;\r\n"
                                           u"2=Ren\u00e9e;01.01.2000;0;;\r\n"
                                           u"3=\u0141ukasz;02.02.1990;1;;"));

    // A character the code page holds stays ANSI.
    edit.toUtf8 = false;
    edit.people[0].m_strName = u"\u00c9mile \u20ac";
    result = Apply(before, edit);
    ASSERT_EQ(result.status, WriteStatus::Written);
    EXPECT_EQ(result.encoding, TextEncoding::Ansi);
    EXPECT_EQ(result.bytes, before + "\r\n3=\xC9mile \x80;02.02.1990;1;;");
}

// The source is taken from one state of the file and used on another, as happens when a different
// program saves the file between reading and editing.
TEST(DataFileWriter, ALineChangedMeanwhileIsFoundOrLeftAlone) {
    const std::string read = "; c\r\n1=Anna;07.03.1985;0;;\r\n2=Bert;01.01.2000;1;;\r\n";
    const RecordSource bert = ReadBack(read).sources[1];
    ASSERT_EQ(bert.offset, 28u);
    ASSERT_EQ(bert.bytes, "2=Bert;01.01.2000;1;;");
    struct Case {
        const char* name;
        std::string now;
        WriteStatus status;
        std::string after; // Written: the file after Bert's removal
    };
    // A line with the same bytes at the old offset wins, even if a twin follows. Otherwise the
    // line may have moved, but then it must be there exactly once: with "; cc" the two copies
    // start at 6 and 29, neither at 28, and nothing tells which one was meant. The match must also
    // still be a record, so a copy behind an empty key or inside a comment does not count.
    const Case cases[] = {
        {"unchanged", read, WriteStatus::Written, "; c\r\n1=Anna;07.03.1985;0;;\r\n"},
        {"changed elsewhere, line moved",
         "; a longer comment\r\n1=Anna;07.03.1985;0;;\r\n2=Bert;01.01.2000;1;;\r\n", WriteStatus::Written,
         "; a longer comment\r\n1=Anna;07.03.1985;0;;\r\n"},
        {"the line itself changed", "; c\r\n1=Anna;07.03.1985;0;;\r\n2=Bert;01.01.2001;1;;\r\n",
         WriteStatus::ChangedMeanwhile, ""},
        {"the line gone", "; c\r\n1=Anna;07.03.1985;0;;\r\n", WriteStatus::ChangedMeanwhile, ""},
        {"moved and there twice", "; cc\r\n2=Bert;01.01.2000;1;;\r\n2=Bert;01.01.2000;1;;\r\n",
         WriteStatus::ChangedMeanwhile, ""},
        {"in place and there twice",
         "; c\r\n1=Anna;07.03.1985;0;;\r\n2=Bert;01.01.2000;1;;\r\n2=Bert;01.01.2000;1;;\r\n",
         WriteStatus::Written, "; c\r\n1=Anna;07.03.1985;0;;\r\n2=Bert;01.01.2000;1;;\r\n"},
        {"no longer read: an empty key before it", "=\r\n1=Anna;07.03.1985;0;;\r\n2=Bert;01.01.2000;1;;\r\n",
         WriteStatus::ChangedMeanwhile, ""},
        {"now a comment", "; c\r\n1=Anna;07.03.1985;0;;\r\n;2=Bert;01.01.2000;1;;\r\n",
         WriteStatus::ChangedMeanwhile, ""},
        {"now in UTF-16",
         "\xFF\xFE" + Utf16Bytes(u"; c\r\n1=Anna;07.03.1985;0;;\r\n2=Bert;01.01.2000;1;;\r\n", false),
         WriteStatus::ChangedMeanwhile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFileEdit edit;
        edit.kind = DataFileEdit::Kind::Remove;
        edit.source = bert;
        const DataFileWrite result = Apply(c.now, edit);
        EXPECT_EQ(result.status, c.status);
        // Without success there must be no bytes at all, so that a caller has nothing it could
        // write by mistake.
        if (c.status == WriteStatus::Written)
            EXPECT_EQ(result.bytes, c.after);
        else
            EXPECT_TRUE(result.bytes.empty());
    }
}

TEST(DataFileWriter, APieceOfAnOverlongLineIsNotWrittenBack) {
    // A record that is the second piece of a cut line, and one of exactly
    // the length the reader warns about.
    const std::string before = ";" + std::string(2046, 'c') + "1=Piece;01.01.2000;1;;\r\n" +
                               "2=Long;01.01.2000;1;" + std::string(2047 - 20, 'a') + "\r\n";
    const Read read = ReadBack(before);
    // Both still read as people. The mark that they cannot be edited is in their sources.
    ASSERT_EQ(read.items.size(), 2u);
    for (const RecordSource& source : read.sources) {
        EXPECT_TRUE(source.piece);
        DataFileEdit edit;
        edit.kind = DataFileEdit::Kind::Remove;
        edit.source = source;
        // Removal is refused as well, since the source may cover only part of the line and the
        // rest would stay behind in the file.
        EXPECT_EQ(Apply(before, edit).status, WriteStatus::LinePiece);
    }
}

TEST(DataFileWriter, SourcesOfEveryFormPointAtTheLinesBytes) {
    for (Form form : {Form::Ansi, Form::Utf8Mark, Form::Utf8, Form::Utf16Le, Form::Utf16Be}) {
        SCOPED_TRACE(FormName(form));
        // The s suffix keeps the length of the literal; without it the text would stop at the NUL.
        const std::u16string text = u"; x\r\n\r\n1=J\u00fcrgen;07.03.1985;1;;\n2=Nul;01.01.2000;0;e\0d;"s;
        const std::string bytes = Mark(form) + InForm(text, form);
        const Read read = ReadBack(bytes);
        ASSERT_EQ(read.sources.size(), 2u);
        for (const RecordSource& source : read.sources) {
            EXPECT_TRUE(source.known);
            EXPECT_FALSE(source.piece);
            // Offsets count from the start of the file including the mark, so they index the raw
            // bytes directly. In UTF-16 both offset and size are in bytes, not characters.
            EXPECT_EQ(bytes.substr(source.offset, source.bytes.size()), source.bytes);
        }
        // A NUL ends what the reader reads of a line, not its bytes.
        EXPECT_EQ(read.sources[1].bytes, InForm(u"2=Nul;01.01.2000;0;e\0d;"s, form));
    }
}

TEST(DataFileWriter, RefusesWhatTheFileCannotHold) {
    const std::string before = "1=Anna;07.03.1985;0;;\r\n";
    struct Case {
        const char* name;
        CItem person;
        // The field the refusal must name, so that a form can lead the user to it; Line stands for
        // the record being too long as a whole.
        PersonField field;
    };
    const Case cases[] = {
        {"empty name", Person(u"", 1, 1, 2000, true, u""), PersonField::Name},
        {"separator in the name", Person(u"A;B", 1, 1, 2000, true, u""), PersonField::Name},
        {"line break in the name", Person(u"A\nB", 1, 1, 2000, true, u""), PersonField::Name},
        {"CR in the name", Person(u"A\rB", 1, 1, 2000, true, u""), PersonField::Name},
        {"tab in the name", Person(u"A\tB", 1, 1, 2000, true, u""), PersonField::Name},
        {"NUL in the name", Person(std::u16string(u"A\0B", 3), 1, 1, 2000, true, u""), PersonField::Name},
        {"C1 control in the name", Person(u"A\u0085B", 1, 1, 2000, true, u""), PersonField::Name},
        {"lone surrogate in the name", Person(u"A\xD800", 1, 1, 2000, true, u""), PersonField::Name},
        {"separator in the address", Person(u"A", 1, 1, 2000, true, u"a;b@x"), PersonField::Email},
        {"line break in the address", Person(u"A", 1, 1, 2000, true, u"a@x\r\nBcc: e@x"), PersonField::Email},
        {"31 April", Person(u"A", 31, 4, 2000, true, u""), PersonField::Date},
        {"29 February 2023", Person(u"A", 29, 2, 2023, true, u""), PersonField::Date},
        {"30 February without a year", Person(u"A", 30, 2, 0, true, u""), PersonField::Date},
        {"day 0", Person(u"A", 0, 1, 2000, true, u""), PersonField::Date},
        {"day 32", Person(u"A", 32, 1, 2000, true, u""), PersonField::Date},
        {"month 0", Person(u"A", 1, 0, 2000, true, u""), PersonField::Date},
        {"month 13", Person(u"A", 1, 13, 2000, true, u""), PersonField::Date},
        {"year 10000", Person(u"A", 1, 1, 10000, true, u""), PersonField::Date},
        {"negative year", Person(u"A", 1, 1, -1, true, u""), PersonField::Date},
        {"line of 2047 bytes", Person(std::u16string(2047 - 17, u'n'), 1, 1, 2000, true, u""),
         PersonField::Line},
        {"line of 2047 bytes by its UTF-8", Person(std::u16string(1015, u'\u00e9'), 1, 1, 2000, true, u""),
         PersonField::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFileEdit edit;
        edit.people = {c.person};
        // A UTF-8 file rules out NotInAnsi, so each case can fail only for its own reason.
        const std::string utf8 = "\xEF\xBB\xBF" + before;
        const DataFileWrite result = Apply(utf8, edit);
        EXPECT_EQ(result.status, WriteStatus::Refused);
        EXPECT_EQ(result.field, c.field);
        EXPECT_FALSE(result.message.empty());
        EXPECT_TRUE(result.bytes.empty());
    }
}

TEST(DataFileWriter, AcceptsWhatTheFileCanHoldAsTyped) {
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // \xBF would swallow the 1 of the key.
    const std::string before = "\xEF\xBB\xBF"
                               "1=Anna;07.03.1985;0;;\r\n";
    // The last name brings the line to 2046 bytes, one below the length refused above. An equals
    // sign in a name is harmless, as the first one in the line ends the key.
    const CItem people[] = {
        Person(u"29 February without a year", 29, 2, 0, true, u""),
        Person(u"29 February 2024", 29, 2, 2024, false, u""),
        Person(u"29 February 2100, a leap year here", 29, 2, 2100, false, u""),
        Person(u"A future year", 1, 1, 2999, true, u""),
        Person(u"Year 1", 1, 1, 1, true, u""),
        Person(u"Tom = Jerry [x]", 1, 1, 2000, true, u""),
        Person(u" leading and trailing spaces ", 31, 12, 2000, true, u" a@b "),
        Person(u"\U0001F382 and \u00e9", 15, 6, 1990, false, u"j\u00fcrgen@b\u00fccher.de"),
        Person(u"=starts with equals", 15, 6, 1990, false, u"?subject=x&a=b"),
        Person(std::u16string(2046 - 17, u'n'), 1, 1, 2000, true, u""),
    };
    for (const CItem& person : people) {
        // Shortened because the longest name has 2029 characters.
        SCOPED_TRACE(Utf16ToUtf8(person.m_strName.substr(0, 40)));
        DataFileEdit edit;
        edit.people = {person};
        const DataFileWrite result = Apply(before, edit);
        ASSERT_EQ(result.status, WriteStatus::Written) << Utf16ToUtf8(result.message);
        CItem expected = person;
        // Anna holds key 1, so the added person gets 2. Everything else, spaces at the ends
        // included, must come back as given.
        expected.m_nNumber = 2;
        ExpectPeople(ReadBack(result.bytes).items, {Person(u"Anna", 7, 3, 1985, false, u"", 1), expected});
    }
}

TEST(DataFileWriter, EditKeepsTheKeyAsWritten) {
    // The key starts with a space and a letter, so rebuilding it from the number read would change
    // it.
    const std::string before = "\xEF\xBB\xBF x7=Old;01.01.2000;1;;\r\n";
    const Read read = ReadBack(before);
    DataFileEdit edit;
    edit.kind = DataFileEdit::Kind::Replace;
    edit.people = {Person(u"New", 2, 3, 0, false, u"")};
    edit.source = read.sources[0];
    const DataFileWrite result = Apply(before, edit);
    ASSERT_EQ(result.status, WriteStatus::Written);
    // Space, letter and digit are still there. The year of 0 leaves the date at "02.03.", so the
    // new line is shorter than the old one.
    EXPECT_EQ(result.bytes, "\xEF\xBB\xBF x7=New;02.03.;0;;\r\n");
}

} // namespace
