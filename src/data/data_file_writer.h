#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/item.h"
#include "data/people.h"
#include "data/person_rules.h"
#include "data/record_source.h"

// Converts text to the ANSI code page; false when the code page cannot hold
// all of it.
using EncodeFn = std::function<bool(std::u16string_view text, std::string& out)>;

// How the data file's bytes and text convert, both ways.
struct DataFileCoding {
    DataFileDecoding decoding; // as the file is read (encoding detected unless given)
    EncodeFn ansi;             // the ANSI code page's encoder
};

// One change of the data file.
struct DataFileEdit {
    enum class Kind {
        Add,     // people: one or more, appended in order with the next numbers
        Replace, // people: the one person's new values, written over source's line
        Remove,  // source's line removed
    };
    Kind kind = Kind::Add;
    std::vector<CItem> people;
    RecordSource source; // Replace and Remove: the person's line as it was read
    // An ANSI file that cannot hold a character is saved as UTF-8 with a
    // mark, every other line's text as it reads now.
    bool toUtf8 = false;
    // Whether the result hands on the records as the new contents read; a
    // caller that keeps no model of the people saves their copies.
    bool keepRecords = true;
};

enum class WriteStatus {
    Written,          // done; for a plan, bytes hold the new file
    Refused,          // a person breaks a rule of the file (field, person, message)
    ChangedMeanwhile, // the person's line is not in the file unchanged any more: nothing done
    LinePiece,        // the person's line is too long for the reader to read whole: not written back
    NotInAnsi,        // the ANSI file cannot hold a character: ask, then again with toUtf8
    ReadsDifferently, // the new file would not read back as meant: nothing done
    NoFile,           // Replace or Remove with no data file
    ReadFailed,       // the data file cannot be read now: nothing done
    SaveFailed,       // the new file could not be saved; the old one stands (message names the cause)
};

struct DataFileWrite {
    WriteStatus status = WriteStatus::Written;
    std::u16string message;                     // for the user; empty when written
    PersonField field = PersonField::Line;      // Refused, NotInAnsi: the field to correct
    size_t person = 0;                          // Refused, NotInAnsi: the index of the person in the edit
    std::string bytes;                          // Written: the file's new contents
    TextEncoding encoding = TextEncoding::Ansi; // Written: the encoding of the new contents
    bool created = false;                       // Written: there was no file before
    std::vector<int64_t> numbers;               // Written, Add: the numbers the people were given
    // Written: the records as the new contents read, each with its line, so
    // that the caller need not read them again.
    CPersonRecords records;
};

// The file's new contents after edit, made from its current bytes (nullptr
// when there is no file yet: Add then makes one). Lines the edit does not
// touch keep their bytes, line ends and mark included. The person's line is
// found by its source: at its place with the same bytes, or else the one
// record line of the file with those bytes; otherwise ChangedMeanwhile.
DataFileWrite PlanDataFileEdit(const std::string* current, const DataFileEdit& edit,
                               const DataFileCoding& coding);

// The record line's text for person under a key: "key=name;dd.mm.yyyy;g;address;"
// (a birthday without its year "dd.mm.", gender 1 a man, 0 a woman).
std::u16string RecordLineText(std::u16string_view key, const CItem& person);

// The comment that opens a data file the writer makes.
extern const char16_t kNewDataFileComment[];

// Where a platform keeps the data file.
struct FileBytes {
    enum class State { Read, Missing, Failed } state = State::Missing;
    std::string bytes;
    std::u16string message; // Failed: why, for the user
};
struct SaveOutcome {
    bool saved = false;
    std::u16string message; // not saved: why, for the user
};
struct DataFileStore {
    std::function<FileBytes(const std::u16string& path)> read;
    // Replaces the file at path with bytes in one step (existed: whether
    // there was a file before), keeping the old contents as path + ".bak".
    std::function<SaveOutcome(const std::u16string& path, std::string_view bytes, bool existed)> save;
};

// Reads the data file at path now, plans edit on it and saves the result.
DataFileWrite ChangeDataFile(const DataFileStore& store, const std::u16string& path, const DataFileEdit& edit,
                             const DataFileCoding& coding);
