/*
 * Turns a change of people into an edit of the data file and the writer's outcome into a reply the
 * dialogs understand. Save and SaveAdded both end in Write, which hands the edit to
 * ChangeDataFile. Only a successful write replaces the remembered stamp, people and added number;
 * after any other outcome those of the last success stay. IsOwnSave later compares that stamp with
 * the file on disk.
 */
#include "app/person_store.h"

#include <windows.h>

#include <utility>

#include "data/data_file_store_win32.h"
#include "data/data_file_win32.h"
#include "data/data_file_writer.h"
#include "framework/wide_text.h"

namespace {

// The dialog's field for a rule of the file.
DialogField FieldOf(PersonField field) {
    switch (field) {
    case PersonField::Date:
        // A date is refused as a whole, and the day box stands for it.
        return DialogField::Day;
    case PersonField::Email:
        return DialogField::Email;
    case PersonField::Name:
    // A rule about the whole line has no box of its own, so it shares the name's.
    case PersonField::Line:
        break;
    }
    return DialogField::Name;
}

EditReply Reply(EditReply::Kind kind, std::u16string message, DialogField field = DialogField::Name) {
    EditReply reply;
    reply.kind = kind;
    reply.message = std::move(message);
    reply.field = field;
    return reply;
}

} // namespace

std::optional<CPersonStore::Stamp> CPersonStore::CurrentStamp() {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(DataFilePath().c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    Stamp stamp;
    // Widened before the shift, as a 32-bit value cannot be shifted by 32. A high part of 1 and a
    // low part of 5 give 4294967301.
    stamp.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.writeTime = (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

bool CPersonStore::IsOwnSave() const {
    // Before the first successful save no file counts as our own.
    if (!m_written) return false;
    const std::optional<Stamp> now = CurrentStamp();
    // Size and write time must both match; a file whose attributes cannot be read does not count.
    return now && now->size == m_written->size && now->writeTime == m_written->writeTime;
}

CPersonRecords CPersonStore::TakeWrittenPeople() {
    // The exchange leaves empty records behind, so a second call before the next save gets none.
    return std::exchange(m_writtenPeople, {});
}

EditReply CPersonStore::Save(const PersonChange& change, bool asUtf8) {
    DataFileEdit edit;
    edit.toUtf8 = asUtf8;
    edit.source = change.source;
    switch (change.kind) {
    case PersonChange::Kind::Add:
        edit.kind = DataFileEdit::Kind::Add;
        edit.people = {change.after};
        break;
    case PersonChange::Kind::Replace:
        edit.kind = DataFileEdit::Kind::Replace;
        edit.people = {change.after};
        break;
    case PersonChange::Kind::Remove:
        // No people are set: the source alone tells which person goes.
        edit.kind = DataFileEdit::Kind::Remove;
        break;
    }
    size_t person = 0;
    return Write(edit, person);
}

EditReply CPersonStore::SaveAdded(const std::vector<CItem>& people, bool asUtf8) {
    DataFileEdit edit;
    edit.kind = DataFileEdit::Kind::Add;
    edit.toUtf8 = asUtf8;
    edit.people = people;
    size_t person = 0;
    EditReply reply = Write(edit, person);
    // The index is checked before use, and a refusal that points at nobody in the list keeps its
    // bare message.
    if (reply.kind == EditReply::Kind::Refused && person < people.size())
        reply.message = people[person].m_strName + u": " + reply.message;
    return reply;
}

EditReply CPersonStore::Write(const DataFileEdit& edit, size_t& person) {
    DataFileWrite write =
        ChangeDataFile(Win32DataFileStore(), ToU16(DataFilePath()), edit, ThreadAnsiCoding());
    // Passed on before the status is looked at, so that SaveAdded can name the person refused.
    person = write.person;
    switch (write.status) {
    case WriteStatus::Written:
        // Taken right after the write; if the attributes cannot be read it stays empty, and
        // IsOwnSave answers false.
        m_written = CurrentStamp();
        m_writtenPeople = std::move(write.records);
        // Cleared first, so that replacing someone does not leave the number of an earlier
        // addition. When several people are added, only the first number is kept.
        m_nAddedNumber.reset();
        if (!write.numbers.empty()) m_nAddedNumber = static_cast<int32_t>(write.numbers.front());
        return Reply(EditReply::Kind::Saved, u"");
    case WriteStatus::Refused:
        return Reply(EditReply::Kind::Refused, write.message, FieldOf(write.field));
    case WriteStatus::NotInAnsi:
        return Reply(EditReply::Kind::AskUtf8, write.message, FieldOf(write.field));
    case WriteStatus::ChangedMeanwhile:
    // A missing file is reported like a changed one, so the person dialog closes instead of
    // offering another try.
    case WriteStatus::NoFile:
        return Reply(EditReply::Kind::ChangedMeanwhile, write.message);
    case WriteStatus::LinePiece:
    case WriteStatus::ReadsDifferently:
    case WriteStatus::ReadFailed:
    case WriteStatus::SaveFailed:
        break;
    }
    return Reply(EditReply::Kind::Failed, write.message);
}
