#include "data/byte_file_win32.h"

#include <windows.h>

#include <utility>

namespace {

class CUniqueFileHandle {
  public:
    explicit CUniqueFileHandle(HANDLE handle) : m_handle(handle) {}
    CUniqueFileHandle(const CUniqueFileHandle&) = delete;
    CUniqueFileHandle& operator=(const CUniqueFileHandle&) = delete;
    CUniqueFileHandle(CUniqueFileHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    ~CUniqueFileHandle() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

class CWin32File final : public CByteFile {
  public:
    explicit CWin32File(CUniqueFileHandle handle) : m_handle(std::move(handle)) {}

    int Read(char* buffer, int size) override {
        int total = 0;
        while (total < size) {
            DWORD count = 0;
            if (!ReadFile(m_handle.Get(), buffer + total, static_cast<DWORD>(size - total), &count, nullptr))
                throw CReadError("the file cannot be read");
            if (count == 0) break;
            total += static_cast<int>(count);
        }
        return total;
    }

  private:
    CUniqueFileHandle m_handle;
};

} // namespace

std::unique_ptr<CByteFile> OpenSharedReadFile(const std::u16string& path) {
    std::wstring widePath(path.begin(), path.end());
    CUniqueFileHandle handle(CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.Get() == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<CWin32File>(std::move(handle));
}
