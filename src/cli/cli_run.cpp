/*
 * Runs one command from its arguments to its exit status. RunCli parses the options, settles how
 * the data file is decoded, answers help and version, and passes add, import and export to their
 * own functions. For list and due it has ReadDataFile fill a CListedRecords, which PrintList or
 * PrintDue then writes through a COutputBuffer. Files, clock and code pages are reached through
 * CliPlatform, and text leaves through out and err. Status 1 stands for trouble reading or saving
 * a file, 2 for arguments or data that are refused.
 */
#include "cli/cli_run.h"

#include "cli/cli_contacts.h"
#include "cli/cli_options.h"
#include "cli/listed_records.h"
#include "cli/output_buffer.h"
#include "data/row_texts.h"
#include "data/text_codecs.h"
#include "reminders/reminder_rule.h"

#include "fennora_version.h"

namespace {

// The longest line of the list after the name: three cells, each after a
// tab, and the line end.
constexpr size_t kListCellsMax = 3 * (1 + kCellTextMax) + 1;

void PrintList(const CListedRecords& records, const Date& today, bool shortDates, COutputBuffer& out) {
    // The name is written as stored; the other cells come from the date.
    CItem item;
    records.ForEach([&](const CStoredRecord& record) {
        record.DateTo(item);
        const std::string_view name = record.Name();
        // The size asked for is an upper bound, and the callback returns where it really stopped.
        // Another column in the loop below needs a larger kListCellsMax, or a long row could run
        // past the room asked for.
        out.Append(name.size() + kListCellsMax, [&](char* at) {
            at += name.copy(at, name.size());
            for (int column : {ColumnBirthday, ColumnDaysLeft, ColumnAge}) {
                *at++ = '\t';
                at = WriteCellText(at, item, today, shortDates, column);
            }
            *at++ = '\n';
            return at;
        });
    });
}

void PrintDue(const CListedRecords& records, const Date& today, bool shortDates, int16_t notifyDays,
              COutputBuffer& out) {
    CItem item;
    RowTexts texts;
    std::string text;
    bool first = true;
    records.ForEach([&](const CStoredRecord& record) {
        record.DateTo(item);
        MakeRowTexts(item, today, shortDates, texts);
        // The date alone decides who is due, so the whole record is fetched with To only for the
        // people who are shown.
        if (!IsDue(texts.daysLeft, notifyDays)) return;
        record.To(item);
        const ReminderTexts popup = MakeReminderTexts(item, texts.age, texts.birthday);
        // The blank line goes before each person but the first, so none trails after the last.
        if (!first) out.Append("\n");
        first = false;
        for (const std::u16string* line : {&popup.headline, &popup.ageLine, &popup.dateLine, &popup.email}) {
            // A text that is empty, such as the address of somebody without one, leaves no blank
            // line, which would look like the gap between two people.
            if (line->empty()) continue;
            text.clear();
            AppendUtf8(text, *line);
            text += '\n';
            out.Append(text);
        }
    });
}

// The encoder that goes with a forced encoding's name; empty when there is
// none.
EncodeFn ForcedEncoder(const std::string& name, const CliPlatform& platform) {
    // The result may be empty, which callers must allow for: AddPerson gives up at once, RunImport
    // only when it has somebody to save.
    if (EncodingNameIs(name, "windows-1252") || EncodingNameIs(name, "cp1252")) return EncodeWindows1252;
    if (EncodingNameIs(name, "iso-8859-1") || EncodingNameIs(name, "latin1")) return EncodeLatin1;
    return platform.codePageEncoder ? platform.codePageEncoder(name) : nullptr;
}

int AddPerson(const CliOptions& options, const DataFileDecoding& decoding, const std::u16string& path,
              const CliPlatform& platform, const WriteFn& err) {
    CItem person;
    if (!ParseBirthday(options.date, person.m_nDay, person.m_nMonth, person.m_nYear)) {
        err("fennora-cli: the date must be DD.MM.YYYY, or DD.MM. for a birthday without its year\n" +
            std::string(kCliUsage));
        return 2;
    }
    person.m_strName = Utf8ToUtf16(options.name);
    person.m_strEmail = Utf8ToUtf16(options.email);
    person.m_bMale = *options.male;
    DataFileCoding coding{decoding, platform.defaultEncode};
    // A forced 8-bit encoding needs its own encoder: with the default one, the new line could be
    // written in another code page than the one the file is read in.
    if (options.encoding && decoding.encoding == TextEncoding::Ansi) {
        coding.ansi = ForcedEncoder(*options.encoding, platform);
        if (!coding.ansi) {
            err("fennora-cli: add cannot write in " + *options.encoding + "\n");
            return 2;
        }
    }
    DataFileEdit edit;
    edit.people.push_back(std::move(person));
    const DataFileWrite result = ChangeDataFile(platform.store, path, edit, coding);
    switch (result.status) {
    case WriteStatus::Written:
        return 0;
    case WriteStatus::NotInAnsi:
        err("fennora-cli: the data file is in an 8-bit code page that cannot hold every character of the " +
            std::string(result.field == PersonField::Email ? "address" : "name") +
            "; save the file as UTF-8 first (or add the person in the window)\n");
        return 2;
    // Trouble with the file itself gives status 1; the refusals around it give 2.
    case WriteStatus::ReadFailed:
    case WriteStatus::SaveFailed:
        err("fennora-cli: " + Utf16ToUtf8(result.message) + "\n");
        return 1;
    default:
        err("fennora-cli: " + Utf16ToUtf8(result.message) + "\n");
        return 2;
    }
}

} // namespace

int RunCli(const std::vector<std::string>& args, const CliPlatform& platform, const WriteFn& out,
           const WriteFn& err) {
    CliOptions options;
    std::string problem = ParseCliOptions(args, options);
    // No encoding is set here, which leaves it to be detected from the file; --encoding replaces
    // the whole value below.
    DataFileDecoding decoding{std::nullopt, platform.defaultDecode, platform.defaultSplitsOnBytes};
    if (problem.empty() && options.encoding) {
        if (auto forced = ForcedDecoding(*options.encoding, platform.codePage))
            decoding = std::move(*forced);
        else
            problem = "unknown encoding " + *options.encoding +
                      ": give utf-8, utf-16le, utf-16be or an 8-bit code page the system knows";
    }
    // Tested before help and version, so a mistake elsewhere on the line wins over --help.
    if (!problem.empty()) {
        err("fennora-cli: " + problem + "\n" + kCliUsage);
        return 2;
    }
    if (options.help) {
        out(kCliUsage);
        return 0;
    }
    if (options.version) {
        out("fennora-cli " FENNORA_VERSION "\n");
        return 0;
    }

    const std::u16string path = options.file ? Utf8ToUtf16(*options.file) : platform.defaultFile;
    if (options.command == CliCommand::Add) return AddPerson(options, decoding, path, platform, err);
    if (options.command == CliCommand::Import) {
        // An empty encoder is no error yet: a dry run or an import without new people does not
        // need one, and AppendPeople reports it otherwise.
        DataFileCoding coding{decoding, platform.defaultEncode};
        if (options.encoding && decoding.encoding == TextEncoding::Ansi)
            coding.ansi = ForcedEncoder(*options.encoding, platform);
        return RunImport(options, path, coding, platform, out, err);
    }
    if (options.command == CliCommand::Export) return RunExport(options, path, decoding, platform, err);
    const Date today = options.today ? *options.today : platform.today();
    // The list shows no addresses.
    CListedRecords records(options.command == CliCommand::Due, today, options.shortDates, options.sortColumn,
                           options.ascending);
    // A person arrives through one of the last two callbacks, either as a finished CItem or as raw
    // fields with the decoder for them, and both add to the same records.
    const bool loaded = ReadDataFile(
        platform.open, path, decoding, [&err](const std::u16string& text) { err(Utf16ToUtf8(text) + "\n"); },
        [&records](const CItem& item) { records.Add(item); },
        [&records](const RecordFields<char>& fields, const CFieldDecoder& decoder) {
            records.Add(fields, decoder);
        });
    // A failed load does not end the run: whatever reached records is still printed, and the
    // status becomes 1.
    if (!loaded) err(Utf16ToUtf8(kLoadFailedMessage) + "\n");

    COutputBuffer buffer(out);
    if (options.command == CliCommand::List)
        PrintList(records, today, options.shortDates, buffer);
    else
        PrintDue(records, today, options.shortDates, options.notifyDays, buffer);
    // Hands on what the buffer still holds before the status is returned.
    buffer.Flush();
    return loaded ? 0 : 1;
}
