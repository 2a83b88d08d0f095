#include "cli/record_store.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "data/text_codecs.h"

namespace {

// A small file takes one small block; a large one blocks that CLargeMemory
// can give in huge pages.
constexpr size_t kFirstBlockSize = size_t{64} << 10;
constexpr size_t kBlockSize = size_t{4} << 20;

// A chain's chunks grow from the first to the largest. Many chains share an
// arena when records are grouped, and each has one chunk partly filled, so
// the largest stays small.
constexpr size_t kFirstChunkSize = 256;
constexpr size_t kChunkSize = size_t{8} << 10;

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

const RecordParts& CRecordMaker::From(const CItem& item) {
    m_name.clear();
    AppendUtf8(m_name, item.m_strName);
    m_email.clear();
    if (m_bWithEmail) AppendUtf8(m_email, item.m_strEmail);
    m_parts = RecordParts{item.m_nDay, item.m_nMonth, item.m_nYear, item.m_bMale, m_name, m_email};
    return m_parts;
}

const RecordParts& CRecordMaker::From(const RecordFields<char>& fields, const CFieldDecoder& decoder) {
    m_parts = RecordParts{};
    // A name that is its own UTF-8 is stored as it stands in the line.
    m_parts.name = fields.name;
    if (!decoder.IsOwnUtf8(m_parts.name)) {
        decoder.Decode(m_parts.name, m_text);
        m_name.clear();
        AppendUtf8(m_name, m_text);
        m_parts.name = m_name;
    }
    if (m_bWithEmail) {
        decoder.Decode(fields.emailPart, m_text);
        m_email.clear();
        AppendUtf8(m_email, EmailAddress(m_text));
        m_parts.email = m_email;
    }
    decoder.ParseDate(fields.date, m_parts.day, m_parts.month, m_parts.year, m_text);
    m_parts.male = IsMaleMark(fields.gender);
    return m_parts;
}

char* CRecordArena::Take(size_t bytes) {
    constexpr size_t align = alignof(std::max_align_t);
    if (bytes > SIZE_MAX - align) throw std::bad_alloc();
    bytes = (bytes + align - 1) / align * align;
    if (m_left < bytes) {
        // A piece larger than a block gets a block of its own.
        size_t size = bytes > kBlockSize ? bytes : kBlockSize;
        if (m_blocks.empty()) size = std::max(bytes, kFirstBlockSize);
        m_blocks.emplace_back(size);
        m_next = static_cast<char*>(m_blocks.back().Data());
        m_left = size;
    }
    char* const piece = m_next;
    m_next += bytes;
    m_left -= bytes;
    return piece;
}

size_t CRecordChain::StoredSize(size_t textBytes) {
    // Rounded up so that the next record is aligned.
    constexpr size_t align = alignof(CStoredRecord);
    return (sizeof(CStoredRecord) + textBytes + align - 1) / align * align;
}

void CRecordChain::Append(CRecordArena& arena, const RecordParts& parts) {
    const std::string_view name = parts.name, email = parts.email;
    if (name.size() > UINT32_MAX || email.size() > INT32_MAX) throw std::bad_alloc();
    const size_t size = StoredSize(name.size() + email.size());
    if (m_size - m_used < size) {
        const size_t next = m_last ? std::min(2 * m_size, kChunkSize) : kFirstChunkSize;
        const size_t room = std::max(size, next);
        static_assert(sizeof(Chunk) % alignof(CStoredRecord) == 0, "records follow the head aligned");
        auto* chunk = new (arena.Take(sizeof(Chunk) + room)) Chunk{nullptr, 0};
        if (m_last) {
            m_last->used = m_used;
            m_last->next = chunk;
        } else {
            m_first = chunk;
        }
        m_last = chunk;
        m_size = room;
        m_used = 0;
    }
    char* const at = reinterpret_cast<char*>(m_last + 1) + m_used;
    auto* record = new (at) CStoredRecord{parts.day,
                                          parts.month,
                                          parts.year,
                                          static_cast<uint32_t>(name.size()),
                                          static_cast<uint32_t>(email.size()),
                                          parts.male ? 1u : 0u};
    char* const text = reinterpret_cast<char*>(record + 1);
    name.copy(text, name.size());
    email.copy(text + name.size(), email.size());
    m_used += size;
    // Chains written side by side are too many for the processor to see
    // each one's next record coming, and it comes long after: ask for its
    // lines now. Only addresses are handed on; a prefetch past the chunk
    // never reads nor faults.
    const auto next = reinterpret_cast<uintptr_t>(at) + size;
    __builtin_prefetch(reinterpret_cast<const void*>(next), 1);
    __builtin_prefetch(reinterpret_cast<const void*>(next + 63), 1);
}

void CRecordStore::Add(const RecordParts& parts) {
    if (m_size == UINT32_MAX) throw std::bad_alloc();
    m_chain.Append(m_arena, parts);
    ++m_size;
}
