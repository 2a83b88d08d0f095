/*
 * Reads files through C stdio behind the CByteFile interface. The opener hands a buffered stream
 * to an object that owns it, turns failed reads or seeks into CReadError, and closes it on
 * destruction.
 */
#include "data/byte_file_stdio.h"

#include <cstdio>

#include "data/text_codecs.h"

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

class CStdioFile final : public CByteFile {
  public:
    explicit CStdioFile(UniqueFile file) : m_file(std::move(file)) {}

    int Read(char* buffer, int size) override {
        size_t count = std::fread(buffer, 1, static_cast<size_t>(size), m_file.get());
        // A short count alone may just mean the end of the file; ferror tells the two apart.
        if (count < static_cast<size_t>(size) && std::ferror(m_file.get()))
            throw CReadError("the file cannot be read");
        return static_cast<int>(count);
    }

    void Rewind() override {
        if (std::fseek(m_file.get(), 0, SEEK_SET) != 0) throw CReadError("the file cannot be read again");
    }

  private:
    UniqueFile m_file;
};

} // namespace

std::unique_ptr<CByteFile> OpenStdioFile(const std::u16string& path) {
    UniqueFile file(std::fopen(Utf16ToUtf8(path).c_str(), "rb"));
    if (!file) return nullptr;
    // Larger stdio blocks than the reader's: fewer system calls on big files.
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    return std::make_unique<CStdioFile>(std::move(file));
}
