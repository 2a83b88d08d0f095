#include "cli/record_store.h"

#include <cstring>

#include "data/text_codecs.h"

namespace {

constexpr size_t kBlockSize = size_t{1} << 20;

} // namespace

const char* CRecordStore::Store(std::string_view bytes) {
    if (m_blocks.empty() || m_blockSize - m_blockUsed < bytes.size()) {
        // A text larger than a block gets a block of its own.
        const size_t size = bytes.size() > kBlockSize ? bytes.size() : kBlockSize;
        m_blocks.push_back(std::make_unique<char[]>(size));
        m_blockSize = size;
        m_blockUsed = 0;
    }
    char* place = m_blocks.back().get() + m_blockUsed;
    if (!bytes.empty()) std::memcpy(place, bytes.data(), bytes.size());
    m_blockUsed += bytes.size();
    return place;
}

void CRecordStore::Add(const CItem& item) {
    m_scratch.clear();
    AppendUtf8(m_scratch, item.m_strName);
    const size_t nameBytes = m_scratch.size();
    AppendUtf8(m_scratch, item.m_strEmail);
    Row row;
    row.text = Store(m_scratch);
    // Both come from one line of at most a few thousand bytes.
    row.nameBytes = static_cast<uint32_t>(nameBytes);
    row.emailBytes = static_cast<uint32_t>(m_scratch.size() - nameBytes);
    row.day = item.m_nDay;
    row.month = item.m_nMonth;
    row.year = item.m_nYear;
    row.male = item.m_bMale;
    m_rows.push_back(row);
}

void CRecordStore::GetDate(size_t i, CItem& item) const {
    const Row& row = m_rows[i];
    item.m_nDay = row.day;
    item.m_nMonth = row.month;
    item.m_nYear = row.year;
    item.m_bMale = row.male;
}

void CRecordStore::Get(size_t i, CItem& item) const {
    const Row& row = m_rows[i];
    GetDate(i, item);
    item.m_nNumber = 0;
    DecodeUtf8(std::string_view(row.text, row.nameBytes), item.m_strName);
    DecodeUtf8(std::string_view(row.text + row.nameBytes, row.emailBytes), item.m_strEmail);
}

std::string_view CRecordStore::NameUtf8(size_t i) const {
    const Row& row = m_rows[i];
    return std::string_view(row.text, row.nameBytes);
}
