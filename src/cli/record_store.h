#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/large_memory.h"
#include "data/data_file.h"
#include "data/item.h"

// One record as stored: its fields, followed in memory by the name and the
// address as UTF-8.
struct CStoredRecord {
    int32_t day;
    int32_t month;
    int32_t year;
    uint32_t nameBytes;
    uint32_t emailBytes : 31;
    uint32_t male : 1;

    std::string_view Name() const { return {Text(), nameBytes}; }
    std::string_view Email() const { return {Text() + nameBytes, emailBytes}; }
    // The date fields and the gender into item.
    void DateTo(CItem& item) const;
    // Everything but the number into item.
    void To(CItem& item) const;

  private:
    const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
};

// A record on its way into storage: its fields and its texts in UTF-8.
struct RecordParts {
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    bool male = false;
    std::string_view name;
    std::string_view email;
};

// Makes the parts of records; the texts stay valid until the next one is made.
class CRecordMaker {
  public:
    // withEmail false: the addresses are left out.
    explicit CRecordMaker(bool withEmail) : m_bWithEmail(withEmail) {}

    const RecordParts& From(const CItem& item);
    // The record of a line's parts, as ParseRecordLine reads the decoded line.
    const RecordParts& From(const RecordFields<char>& fields, const CFieldDecoder& decoder);

  private:
    bool m_bWithEmail;
    RecordParts m_parts;
    std::string m_name;
    std::string m_email;
    std::u16string m_text;
};

// Memory handed out piece after piece from a few large blocks, all given
// back together: a small first block for a small file, then large ones.
class CRecordArena {
  public:
    // Room for bytes, aligned for any value. Throws std::bad_alloc when
    // memory is exhausted.
    char* Take(size_t bytes);

  private:
    std::vector<CLargeMemory> m_blocks;
    char* m_next = nullptr; // in the last block
    size_t m_left = 0;
};

// Records in the order they came, in chunks taken from an arena: a record's
// fields and name lie together, nothing is copied as the chain grows, and
// going through the chain reads memory in order.
class CRecordChain {
  public:
    // Throws std::bad_alloc when memory is exhausted or the texts are longer
    // than a record holds.
    void Append(CRecordArena& arena, const RecordParts& parts);

    // Calls visit(record) for every record in the order they came.
    template <class Visit> void ForEach(Visit visit) const {
        for (const Chunk* chunk = m_first; chunk; chunk = chunk->next) {
            const char* const bytes = reinterpret_cast<const char*>(chunk + 1);
            const size_t used = chunk == m_last ? m_used : chunk->used;
            for (size_t at = 0; at < used;) {
                const auto* record = reinterpret_cast<const CStoredRecord*>(bytes + at);
                visit(*record);
                at += StoredSize(record->nameBytes + size_t{record->emailBytes});
            }
        }
    }

  private:
    // A chunk's records follow its head.
    struct Chunk {
        Chunk* next;
        size_t used; // set once the chunk is full
    };
    static size_t StoredSize(size_t textBytes);

    // The last chunk's room is kept here, not in its head: with many chains
    // written side by side, the heads would be as many more cache lines.
    Chunk* m_first = nullptr;
    Chunk* m_last = nullptr;
    size_t m_size = 0; // bytes for records in the last chunk
    size_t m_used = 0;
};

// The records of one run in file order, held compactly: a million records
// take about half the size of the file (less without their addresses). The
// texts come back unchanged as long as they are well-formed UTF-16, as every
// line decoder gives them.
class CRecordStore {
  public:
    // withEmail false: the addresses are not kept (Email() is empty).
    explicit CRecordStore(bool withEmail = true) : m_maker(withEmail) {}
    CRecordStore(const CRecordStore&) = delete;
    CRecordStore& operator=(const CRecordStore&) = delete;

    // Each throws std::bad_alloc when memory is exhausted, or at more
    // records than a 32-bit count holds.
    void Add(const CItem& item) { Add(m_maker.From(item)); }
    void Add(const RecordFields<char>& fields, const CFieldDecoder& decoder) {
        Add(m_maker.From(fields, decoder));
    }
    void Add(const RecordParts& parts);
    size_t Size() const { return m_size; }

    // Calls visit(record) for every record in file order.
    template <class Visit> void ForEach(Visit visit) const { m_chain.ForEach(visit); }

  private:
    CRecordMaker m_maker;
    CRecordArena m_arena;
    CRecordChain m_chain;
    size_t m_size = 0;
};
