/*
 * Reads files through Win32 handles behind the CByteFile interface. The opener passes the handle
 * to an object that owns it, and failed reads or seeks surface as CReadError.
 */
#include "data/byte_file_win32.h"

#include <windows.h>

#include <utility>

#include "framework/unique_handle.h"
#include "framework/wide_text.h"

namespace {

class CWin32File final : public CByteFile {
  public:
    explicit CWin32File(UniqueFileHandle handle) : m_handle(std::move(handle)) {}

    int Read(char* buffer, int size) override {
        int total = 0;
        // ReadFile may deliver less than asked, so the loop goes on until the buffer is full; a
        // result below size therefore means the end of the file.
        while (total < size) {
            DWORD count = 0;
            if (!ReadFile(m_handle.get(), buffer + total, static_cast<DWORD>(size - total), &count, nullptr))
                throw CReadError("the file cannot be read");
            // Success with zero bytes marks the end of the file.
            if (count == 0) break;
            total += static_cast<int>(count);
        }
        return total;
    }

    void Rewind() override {
        if (!SetFilePointerEx(m_handle.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN))
            throw CReadError("the file cannot be read again");
    }

  private:
    UniqueFileHandle m_handle;
};

} // namespace

std::unique_ptr<CByteFile> OpenSharedReadFile(const std::u16string& path) {
    UniqueFileHandle handle(::CreateFileW(AsWide(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) return nullptr;
    return std::make_unique<CWin32File>(std::move(handle));
}
