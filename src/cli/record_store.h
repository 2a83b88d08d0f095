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

// The records of one run held compactly, one after the other in large
// blocks: a million records take about half the size of the file (less
// without their addresses), nothing is copied as they grow, and a record's
// fields and name lie together. The texts come back unchanged as long as
// they are well-formed UTF-16, as every line decoder gives them.
class CRecordStore {
  public:
    // withEmail false: the addresses are not kept (Email() is empty).
    explicit CRecordStore(bool withEmail = true) : m_bWithEmail(withEmail) {}

    // Throws std::bad_alloc when memory is exhausted, or at more records
    // than a 32-bit count holds.
    void Add(const CItem& item);
    // The record of a line's parts, as ParseRecordFields reads them.
    void Add(const RecordFields<char>& fields, const CFieldDecoder& decoder);
    size_t Size() const { return m_size; }

    // Calls visit(record) for every record in file order.
    template <class Visit> void ForEach(Visit visit) const {
        for (const Block& block : m_blocks) {
            for (size_t at = 0; at < block.used;) {
                const auto* record = reinterpret_cast<const CStoredRecord*>(block.bytes.begin() + at);
                visit(*record);
                at += StoredSize(record->nameBytes + size_t{record->emailBytes});
            }
        }
    }

  private:
    struct Block {
        CLargeArray<char> bytes;
        size_t used;
    };
    static size_t StoredSize(size_t textBytes);
    // Appends a record of that name and address, in UTF-8.
    void Append(int32_t day, int32_t month, int32_t year, bool male, std::string_view name,
                std::string_view email);

    bool m_bWithEmail;
    std::vector<Block> m_blocks;
    size_t m_size = 0;
    // Room for the texts on their way to the store.
    std::string m_name;
    std::string m_email;
    std::u16string m_text;
};
