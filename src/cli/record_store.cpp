#include "cli/record_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "data/text_codecs.h"

namespace {

// Blocks grow from the first to the largest, so that a small file takes
// little memory and a large one few blocks.
constexpr size_t kFirstBlockSize = size_t{64} << 10;
constexpr size_t kBlockSize = size_t{4} << 20;

} // namespace

void CStoredRecord::DateTo(CItem& item) const {
    item.m_nDay = day;
    item.m_nMonth = month;
    item.m_nYear = year;
    item.m_bMale = male != 0;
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
    if (m_bWithEmail) AppendUtf8(m_scratch, item.m_strEmail);
    Append(item.m_nDay, item.m_nMonth, item.m_nYear, item.m_bMale, nameBytes);
}

void CRecordStore::Add(const RecordFields<char>& fields, const CFieldDecoder& decoder) {
    m_scratch.clear();
    if (decoder.IsOwnUtf8(fields.name)) {
        m_scratch.assign(fields.name);
    } else {
        decoder.Decode(fields.name, m_text);
        AppendUtf8(m_scratch, m_text);
    }
    const size_t nameBytes = m_scratch.size();
    if (m_bWithEmail) {
        decoder.Decode(fields.emailPart, m_text);
        AppendUtf8(m_scratch, EmailAddress(m_text));
    }
    int32_t day = 0, month = 0, year = 0;
    decoder.Decode(fields.date, m_text);
    ParseDate(m_text, day, month, year);
    Append(day, month, year, IsMaleMark(fields.gender), nameBytes);
}

void CRecordStore::Append(int32_t day, int32_t month, int32_t year, bool male, size_t nameBytes) {
    const size_t emailBytes = m_scratch.size() - nameBytes;
    if (m_size == UINT32_MAX || nameBytes > UINT32_MAX || emailBytes > INT32_MAX) throw std::bad_alloc();
    const size_t size = StoredSize(m_scratch.size());
    if (m_blocks.empty() || m_blocks.back().bytes.size() - m_blocks.back().used < size) {
        // A record larger than a block gets a block of its own.
        const size_t next =
            m_blocks.empty() ? kFirstBlockSize : std::min(2 * m_blocks.back().bytes.size(), kBlockSize);
        m_blocks.push_back(Block{CLargeArray<char>(std::max(size, next)), 0});
    }
    Block& block = m_blocks.back();
    auto* record = new (block.bytes.begin() + block.used) CStoredRecord{
        day,           month, year, static_cast<uint32_t>(nameBytes), static_cast<uint32_t>(emailBytes),
        male ? 1u : 0u};
    if (!m_scratch.empty()) std::memcpy(record + 1, m_scratch.data(), m_scratch.size());
    block.used += size;
    ++m_size;
}
