#pragma once
#include <cassert>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

using WriteFn = std::function<void(std::string_view bytes)>;

// Collects output and hands it on to write in pieces of about kSize bytes.
class COutputBuffer {
  public:
    // As much as a pipe holds; more gains nothing, and a larger buffer costs
    // its first touch.
    static constexpr size_t kSize = size_t{64} << 10;

    explicit COutputBuffer(const WriteFn& write) : m_write(write), m_bytes(kSize) {}
    COutputBuffer(const COutputBuffer&) = delete;
    COutputBuffer& operator=(const COutputBuffer&) = delete;
    ~COutputBuffer() { Flush(); }

    void Append(std::string_view bytes) {
        Append(bytes.size(), [bytes](char* at) { return bytes.copy(at, bytes.size()) + at; });
    }
    // Appends what write puts into room for at most `most` bytes: write
    // takes a pointer to the room and returns the end of what it wrote.
    template <class Write> void Append(size_t most, Write write) {
        if (m_bytes.size() - m_used < most) {
            Flush();
            if (m_bytes.size() < most) m_bytes.resize(most);
        }
        char* const start = m_bytes.data() + m_used;
        const auto written = static_cast<size_t>(write(start) - start);
        assert(written <= most);
        m_used += written;
    }
    void Flush() {
        if (m_used > 0) m_write(std::string_view(m_bytes.data(), m_used));
        m_used = 0;
    }

  private:
    const WriteFn& m_write;
    std::vector<char> m_bytes;
    size_t m_used = 0;
};
