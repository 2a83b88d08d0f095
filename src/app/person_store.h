#pragma once
#include <optional>

#include "app/person_fields.h"
#include "data/item.h"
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
    // Whether the file on disk is still exactly what the last save wrote.
    bool IsOwnSave() const;
    // Where the data file holds person now: the first record line that
    // reads exactly as it, or nothing. A file that cannot be read now gives
    // an unknown source, so that the save tells why.
    static std::optional<RecordSource> SourceNow(const CItem& person);

  private:
    struct Stamp {
        unsigned long long size = 0;
        unsigned long long writeTime = 0;
    };
    static std::optional<Stamp> CurrentStamp();
    std::optional<Stamp> m_written;
};
