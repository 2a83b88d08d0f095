/*
 * Serves a block of memory as a readable file, keeping a view of the bytes and a read position
 * that Rewind resets.
 */
#include "data/byte_file_memory.h"

#include <algorithm>
#include <cstring>

namespace {

class CMemoryBytes final : public CByteFile {
  public:
    explicit CMemoryBytes(std::string_view bytes) : m_bytes(bytes) {}

    int Read(char* buffer, int count) override {
        // The position stays at or below the size, so the subtraction cannot wrap: 10 bytes at
        // position 8 give 2.
        const size_t n = std::min(static_cast<size_t>(count), m_bytes.size() - m_pos);
        if (n > 0) std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return static_cast<int>(n);
    }
    void Rewind() override { m_pos = 0; }

  private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

} // namespace

std::unique_ptr<CByteFile> OpenMemoryBytes(std::string_view bytes) {
    return std::make_unique<CMemoryBytes>(bytes);
}

ByteFileOpener MemoryBytesOpener(std::string_view bytes) {
    return [bytes](const std::u16string&) { return OpenMemoryBytes(bytes); };
}
