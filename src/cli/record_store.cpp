#include "cli/record_store.h"

#include <cstring>
#include <new>

#include "data/text_codecs.h"

namespace {

constexpr size_t kBlockSize = size_t{1} << 20;

} // namespace

void CStoredRecord::DateTo(CItem& item) const {
    item.m_nDay = day;
    item.m_nMonth = month;
    item.m_nYear = year;
    item.m_bMale = male;
}

void CStoredRecord::To(CItem& item) const {
    DateTo(item);
    item.m_nNumber = 0;
    DecodeUtf8(Name(), item.m_strName);
    DecodeUtf8(Email(), item.m_strEmail);
}

size_t CRecordStore::StoredSize(size_t textBytes) {
    // Rounded up so that the next record is aligned.
    constexpr size_t align = alignof(CStoredRecord);
    return (sizeof(CStoredRecord) + textBytes + align - 1) / align * align;
}

void CRecordStore::Add(const CItem& item) {
    m_scratch.clear();
    AppendUtf8(m_scratch, item.m_strName);
    const size_t nameBytes = m_scratch.size();
    AppendUtf8(m_scratch, item.m_strEmail);
    const size_t size = StoredSize(m_scratch.size());
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < size) {
        // A record larger than a block gets a block of its own. The bytes
        // are left uninitialised: each is written before it is read.
        const size_t blockSize = size > kBlockSize ? size : kBlockSize;
        m_blocks.push_back(Block{std::unique_ptr<char[]>(new char[blockSize]), blockSize, 0});
    }
    Block& block = m_blocks.back();
    char* place = block.bytes.get() + block.used;
    // Both texts come from one line of at most a few thousand bytes.
    auto* record = new (place) CStoredRecord{item.m_nDay,
                                             item.m_nMonth,
                                             item.m_nYear,
                                             static_cast<uint32_t>(nameBytes),
                                             static_cast<uint32_t>(m_scratch.size() - nameBytes),
                                             item.m_bMale};
    if (!m_scratch.empty()) std::memcpy(record + 1, m_scratch.data(), m_scratch.size());
    block.used += size;
    ++m_size;
}
