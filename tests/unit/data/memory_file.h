#pragma once
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "data/byte_file.h"

// A file held in memory; reading fails once failAt bytes have been read.
class CMemoryFile : public CByteFile {
  public:
    explicit CMemoryFile(std::string bytes, size_t failAt = std::string::npos)
        : m_bytes(std::move(bytes)), m_failAt(failAt) {}

    int Read(char* buffer, int size) override {
        if (m_pos >= m_failAt) throw CReadError("read error");
        size_t count = std::min(static_cast<size_t>(size), m_bytes.size() - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
        m_pos += count;
        return static_cast<int>(count);
    }
    void Rewind() override { m_pos = 0; }

  private:
    std::string m_bytes;
    size_t m_failAt;
    size_t m_pos = 0;
};

// Serves the files of a map by their paths; any other path cannot be opened.
inline ByteFileOpener MemoryOpener(std::map<std::u16string, std::string> files,
                                   size_t failAt = std::string::npos) {
    return [files = std::move(files), failAt](const std::u16string& path) -> std::unique_ptr<CByteFile> {
        auto found = files.find(path);
        if (found == files.end()) return nullptr;
        return std::make_unique<CMemoryFile>(found->second, failAt);
    };
}
