#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/item.h"

// The records of one run held compactly: names and addresses as UTF-8 in
// large shared blocks, so that a million records take about the size of the
// file instead of several allocations each. The texts come back unchanged as
// long as they are well-formed UTF-16, as every line decoder gives them.
class CRecordStore {
  public:
    void Add(const CItem& item);
    size_t Size() const { return m_rows.size(); }

    // Record i with its name and address back in UTF-16; m_nNumber is not kept.
    void Get(size_t i, CItem& item) const;
    // Only the date fields and the gender of record i.
    void GetDate(size_t i, CItem& item) const;
    std::string_view NameUtf8(size_t i) const;

  private:
    struct Row {
        const char* text; // name, then address
        uint32_t nameBytes;
        uint32_t emailBytes;
        int32_t day;
        int32_t month;
        int32_t year;
        bool male;
    };

    const char* Store(std::string_view bytes);

    std::deque<Row> m_rows;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockUsed = 0;
    size_t m_blockSize = 0;
    std::string m_scratch;
};
