/*
 * Merges a contacts file into the data file, and turns the data file into an iCalendar file. An
 * import reads the contacts first and then the people already listed, lets CContactImport compare
 * the two, and saves the new people in one change, or prints them in a dry run. Both commands read
 * the data file through ReadPeople, but only the import takes a missing one as empty. They return
 * 0 on success and 1 when reading or saving fails; an import returns 2 when the contacts reader
 * reports a problem.
 */
#include "cli/cli_contacts.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "cli/large_memory.h"

#include "contacts/birthday_calendar.h"
#include "contacts/contact_import.h"
#include "contacts/contacts_file.h"
#include "contacts/listed_people.h"
#include "data/text_codecs.h"

namespace {

// A whole file's bytes, in memory from the system in one piece: its first
// touches cost less than those of the heap's small pages (see CLargeMemory).
class CWholeFile {
  public:
    // False when the file cannot be opened or read.
    bool Read(const ByteFileOpener& open, const std::u16string& path) {
        std::unique_ptr<CByteFile> file = open(path);
        if (!file) return false;
        try {
            size_t room = size_t{4} << 20;
            m_memory = CLargeMemory(room);
            // A request is cut to 1 GiB so that it fits an int, and it is never for zero bytes,
            // since a full block is doubled before the next round. A file of 5 MiB fills the first
            // 4 MiB, goes on in a block of 8 MiB and ends at the read that returns 0.
            for (int got; (got = file->Read(Data() + m_size, static_cast<int>(std::min<size_t>(
                                                                 room - m_size, size_t{1} << 30)))) > 0;) {
                m_size += static_cast<size_t>(got);
                if (m_size < room) continue;
                CLargeMemory larger(2 * room);
                std::memcpy(larger.Data(), m_memory.Data(), m_size);
                m_memory = std::move(larger);
                room *= 2;
            }
        } catch (const CReadError&) {
            // The bytes read so far stay in m_memory, so Bytes() counts only after Read has
            // returned true.
            return false;
        }
        return true;
    }
    // The view points into m_memory and ends with this object.
    std::string_view Bytes() const { return {Data(), m_size}; }

  private:
    char* Data() const { return static_cast<char*>(m_memory.Data()); }

    CLargeMemory m_memory;
    // Bytes filled, not the size of the block. Read goes on from it without setting it back, so
    // one object reads one file.
    size_t m_size = 0;
};

// The people of the data file, handed to onRecord; false (after saying so
// on err) when the file is there but cannot be read. A file that is not
// there has nobody in it when missingIsEmpty.
bool ReadPeople(const std::u16string& dataFile, const DataFileDecoding& decoding, const CliPlatform& platform,
                const WriteFn& err, bool missingIsEmpty, const RecordFn& onRecord) {
    if (missingIsEmpty && !platform.open(dataFile)) return true;
    const bool read = ReadDataFile(
        platform.open, dataFile, decoding,
        [&err](const std::u16string& text) { err(Utf16ToUtf8(text) + "\n"); }, onRecord);
    if (!read) err(Utf16ToUtf8(kLoadFailedMessage) + "\n");
    return read;
}

std::string PersonLine(const CItem& person) {
    std::string line = Utf16ToUtf8(person.m_strName) + "\t" +
                       Utf16ToUtf8(FormatDate(person.m_nDay, person.m_nMonth, person.m_nYear, false)) + "\t" +
                       (person.m_bMale ? "man" : "woman");
    if (!person.m_strEmail.empty()) line += "\t" + Utf16ToUtf8(person.m_strEmail);
    return line + "\n";
}

// The people added at the end of the data file through its writer, in one
// save; an empty text when saved, otherwise why not.
std::string AppendPeople(const std::u16string& dataFile, const DataFileCoding& coding,
                         const CliPlatform& platform, std::vector<CItem> added) {
    if (!platform.store.read || !platform.store.save) return "this program cannot write the data file";
    // New lines of an 8-bit file need the encoder of its code page.
    if (!coding.ansi && coding.decoding.encoding == TextEncoding::Ansi)
        return "new lines cannot be written in the encoding given with --encoding";
    DataFileEdit edit;
    edit.kind = DataFileEdit::Kind::Add;
    edit.people = std::move(added);
    edit.keepRecords = false;
    // The names for the messages must come from here: added has been moved from, and write.person
    // is an index into this vector.
    const std::vector<CItem>& people = edit.people;
    const DataFileWrite write = ChangeDataFile(platform.store, dataFile, edit, coding);
    switch (write.status) {
    case WriteStatus::Written:
        return {};
    case WriteStatus::NotInAnsi:
        return "the data file is in the ANSI code page, which cannot hold every character of " +
               Utf16ToUtf8(people[write.person].m_strName) +
               "; save it as UTF-8 (with a byte-order mark) first";
    case WriteStatus::Refused:
        return Utf16ToUtf8(people[write.person].m_strName) + ": " + Utf16ToUtf8(write.message);
    default:
        return Utf16ToUtf8(write.message);
    }
}

} // namespace

int RunImport(const CliOptions& options, const std::u16string& dataFile, const DataFileCoding& coding,
              const CliPlatform& platform, const WriteFn& out, const WriteFn& err) {
    const std::string& name = options.commandFile;
    CWholeFile contactsFile;
    if (!contactsFile.Read(platform.openWhole ? platform.openWhole : platform.open, Utf8ToUtf16(name))) {
        err("fennora-cli: " + name + " cannot be read\n");
        return 1;
    }
    ContactsRead read =
        ReadContactsFile(contactsFile.Bytes(), ContactDecoding{platform.codePage, platform.defaultDecode});
    if (!read.problem.empty()) {
        err("fennora-cli: " + name + ": " + read.problem + "\n");
        return 2;
    }

    CListedPeople listed;
    // Import creates a data file that is not there yet.
    if (!ReadPeople(dataFile, coding.decoding, platform, err, true,
                    [&listed](const CItem& item) { listed.Add(item); }))
        return 1;

    // Declared outside the block because it must outlive import.
    ImportOutcome outcome;
    {
        // The contacts go before the people are written, their memory
        // reused for the file's new contents.
        const size_t found = read.contacts.size();
        // The moves give both sources away, which is why found was taken before; read.counts and
        // read.notes are still used below.
        const CContactImport import(std::move(read.contacts), std::move(listed));
        ImportChoice choice;
        if (options.unknownGender != UnknownGender::Skip)
            choice.gender =
                options.unknownGender == UnknownGender::Man ? ContactGender::Man : ContactGender::Woman;
        // The same choice goes to each contact; with skip it is a default ImportChoice.
        outcome = import.Decide(std::vector<ImportChoice>(found, choice));
        // A refusal's row is an index into import.Rows(), so the messages must be written before
        // import goes.
        for (const auto& [row, why] : outcome.refusals)
            err("fennora-cli: " + name + ": " + Utf16ToUtf8(import.Rows()[row].contact.name) + ": " +
                Utf16ToUtf8(why) + "\n");
    }
    // Counted now, as the people are moved away before the summary.
    const size_t added = outcome.people.size();
    for (const std::string& note : read.notes)
        err("fennora-cli: " + name + ": " + note + "\n");

    if (options.dryRun) {
        std::string lines;
        for (const CItem& person : outcome.people)
            lines += PersonLine(person);
        out(lines);
    } else if (added > 0) {
        // Reached only with somebody to add, so an import that finds nobody new does not write the
        // data file.
        const std::string failure = AppendPeople(dataFile, coding, platform, std::move(outcome.people));
        if (!failure.empty()) {
            err("fennora-cli: nobody was added: " + failure + "\n");
            return 1;
        }
    }
    // The summary comes after the save, so a failed save does not report people as added. It folds
    // several causes into one number: noBirthday 3 and textBirthday 1 give "4 without a birthday".
    // Refused contacts, named on err above, count as not readable and leave the status at 0.
    const ContactCounts& counts = read.counts;
    out(std::to_string(added) + " added, " + std::to_string(outcome.already) + " already listed, " +
        std::to_string(counts.noBirthday + counts.textBirthday) + " without a birthday, " +
        std::to_string(outcome.withoutGender) + " without a gender, " +
        std::to_string(counts.undecidableDate + counts.unreadable + outcome.refusals.size()) +
        " not readable\n");
    return 0;
}

int RunExport(const CliOptions& options, const std::u16string& dataFile, const DataFileDecoding& decoding,
              const CliPlatform& platform, const WriteFn& err) {
    std::vector<CItem> people;
    // A missing data file ends the export here, before the calendar file is touched.
    if (!ReadPeople(dataFile, decoding, platform, err, false,
                    [&people](const CItem& item) { people.push_back(item); }))
        return 1;
    size_t leftOut = 0;
    const std::string calendar =
        WriteBirthdayCalendar(people, options.notifyDays, platform.now ? platform.now() : 0, leftOut);
    if (!platform.writeFile || !platform.writeFile(Utf8ToUtf16(options.commandFile), calendar)) {
        err("fennora-cli: " + options.commandFile + " cannot be written\n");
        return 1;
    }
    // People left out are only a warning: the calendar is already written, and the status stays 0.
    if (leftOut > 0)
        err("fennora-cli: " + std::to_string(leftOut) + (leftOut == 1 ? " person has" : " people have") +
            " no date that a calendar has and " + (leftOut == 1 ? "is" : "are") + " left out\n");
    return 0;
}
