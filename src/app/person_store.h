#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/person_fields.h"
#include "data/data_file_writer.h"
#include "data/item.h"
#include "data/people.h"
#include "data/record_source.h"

// One change of the people in the data file.
struct PersonChange {
    enum class Kind { Add, Replace, Remove };
    Kind kind = Kind::Add;
    CItem before;        // Replace, Remove: the person as read
    RecordSource source; // Replace, Remove: where the person was read from
    CItem after;         // Add, Replace: the person as typed
};

// Writes changes to the data file next to the program (the seam between
// the dialogs and the file's writer). Remembers what it wrote last, so that
// the file watcher's report of that very save can be told apart from an
// editor's.
class CPersonStore {
  public:
    // Checks what the file cannot hold, then saves; asUtf8: the user agreed
    // to have an ANSI file saved as UTF-8.
    EditReply Save(const PersonChange& change, bool asUtf8);
    // Appends people in one save (one backup); a refusal names the person.
    EditReply SaveAdded(const std::vector<CItem>& people, bool asUtf8);
    // Whether the file on disk is still exactly what the last save wrote.
    bool IsOwnSave() const;
    // The people of the file as the last save wrote it, with where each was
    // read from, handed over once; and the number the writer gave a person
    // it added (none for a replaced one, who keeps his).
    CPersonRecords TakeWrittenPeople();
    std::optional<int32_t> WrittenNumber() const { return m_nAddedNumber; }

  private:
    struct Stamp {
        unsigned long long size = 0;
        unsigned long long writeTime = 0;
    };
    static std::optional<Stamp> CurrentStamp();
    // person: the index in the edit of a person refused or not in ANSI.
    EditReply Write(const DataFileEdit& edit, size_t& person);
    std::optional<Stamp> m_written;
    CPersonRecords m_writtenPeople;
    std::optional<int32_t> m_nAddedNumber;
};
