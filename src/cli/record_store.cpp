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
    m_name.clear();
    AppendUtf8(m_name, item.m_strName);
    m_email.clear();
    if (m_bWithEmail) AppendUtf8(m_email, item.m_strEmail);
    Append(item.m_nDay, item.m_nMonth, item.m_nYear, item.m_bMale, m_name, m_email);
}

void CRecordStore::Add(const RecordFields<char>& fields, const CFieldDecoder& decoder) {
    // A name that is its own UTF-8 is stored as it stands in the line.
    std::string_view name = fields.name;
    if (!decoder.IsOwnUtf8(name)) {
        decoder.Decode(name, m_text);
        m_name.clear();
        AppendUtf8(m_name, m_text);
        name = m_name;
    }
    std::string_view email;
    if (m_bWithEmail) {
        decoder.Decode(fields.emailPart, m_text);
        m_email.clear();
        AppendUtf8(m_email, EmailAddress(m_text));
        email = m_email;
    }
    int32_t day = 0, month = 0, year = 0;
    decoder.ParseDate(fields.date, day, month, year, m_text);
    Append(day, month, year, IsMaleMark(fields.gender), name, email);
}

void CRecordStore::Append(int32_t day, int32_t month, int32_t year, bool male, std::string_view name,
                          std::string_view email) {
    if (m_size == UINT32_MAX || name.size() > UINT32_MAX || email.size() > INT32_MAX) throw std::bad_alloc();
    const size_t size = StoredSize(name.size() + email.size());
    if (m_blocks.empty() || m_blocks.back().bytes.size() - m_blocks.back().used < size) {
        // A record larger than a block gets a block of its own.
        const size_t next =
            m_blocks.empty() ? kFirstBlockSize : std::min(2 * m_blocks.back().bytes.size(), kBlockSize);
        m_blocks.push_back(Block{CLargeArray<char>(std::max(size, next)), 0});
    }
    Block& block = m_blocks.back();
    auto* record = new (block.bytes.begin() + block.used) CStoredRecord{
        day,           month, year, static_cast<uint32_t>(name.size()), static_cast<uint32_t>(email.size()),
        male ? 1u : 0u};
    char* const text = reinterpret_cast<char*>(record + 1);
    name.copy(text, name.size());
    email.copy(text + name.size(), email.size());
    block.used += size;
    ++m_size;
}
