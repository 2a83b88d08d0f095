#include "data/data_file_store_win32.h"

#include <windows.h>

#include <string>
#include <vector>

#include "data/data_file_win32.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"

namespace {

std::wstring FileNameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::u16string NotSaved(const std::wstring& path, const std::wstring& cause) {
    return ToU16(FileNameOf(path) + L" could not be saved: " + cause + L". The file is as it was.");
}

FileBytes ReadWhole(const std::u16string& path16) {
    FileBytes result;
    const std::wstring path = ToWide(path16);
    UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return result;
        result.state = FileBytes::State::Failed;
        result.message = ToU16(FileNameOf(path) + L" cannot be read: " + FileErrorCause(error) + L".");
        return result;
    }
    char block[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), block, sizeof block, &got, nullptr)) {
            result.state = FileBytes::State::Failed;
            result.message =
                ToU16(FileNameOf(path) + L" cannot be read: " + FileErrorCause(GetLastError()) + L".");
            return result;
        }
        if (got == 0) break;
        result.bytes.append(block, got);
    }
    result.state = FileBytes::State::Read;
    return result;
}

// Writes bytes to a new file in folder, flushed to disk; its name, or an
// empty one with error set.
std::wstring WriteTemporary(const std::wstring& folder, std::string_view bytes, DWORD& error) {
    wchar_t name[MAX_PATH + 16];
    if (!GetTempFileNameW(folder.c_str(), L"fen", 0, name)) {
        error = GetLastError();
        return {};
    }
    bool written = false;
    {
        UniqueFileHandle file(
            CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        written = static_cast<bool>(file);
        while (written && !bytes.empty()) {
            const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
            DWORD count = 0;
            written = WriteFile(file.get(), bytes.data(), chunk, &count, nullptr) && count > 0;
            bytes.remove_prefix(count);
        }
        written = written && FlushFileBuffers(file.get());
        if (!written) error = GetLastError();
    }
    if (!written) {
        DeleteFileW(name); // the failure is reported; the half-written file goes
        return {};
    }
    return name;
}

// Gives the new file what the old one had beyond its bytes: its attributes
// and its access rights. False with error set when that cannot be done.
bool TakeOver(const std::wstring& path, const std::wstring& temporary, DWORD& error) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !SetFileAttributesW(temporary.c_str(), attributes)) {
        error = GetLastError();
        return false;
    }
    DWORD size = 0;
    GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    if (size == 0) return true; // a file system without access rights
    std::vector<BYTE> security(size);
    if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, security.data(), size, &size) ||
        !SetFileSecurityW(temporary.c_str(), DACL_SECURITY_INFORMATION, security.data())) {
        error = GetLastError();
        // A file system without access rights (FAT) has none to keep.
        if (error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION) return false;
        error = 0;
    }
    return true;
}

SaveOutcome Save(const std::u16string& path16, std::string_view bytes, bool existed) {
    const std::wstring path = ToWide(path16);
    if (existed) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return {false, NotSaved(path, L"the file is read-only")};
    }
    DWORD error = 0;
    const std::wstring temporary = WriteTemporary(FolderOf(path), bytes, error);
    if (temporary.empty()) return {false, NotSaved(path, FileErrorCause(error))};
    // The new file takes the old one's name in one rename. ReplaceFileW is
    // not used: it moves the old file away before the new one takes its
    // name (under wine, at least), and a process ended between the two
    // leaves no file at all. The backup is a copy made first.
    bool moved = false;
    if (!existed) {
        // No file to replace: moved into place, never over one made meanwhile.
        moved = MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!moved) error = GetLastError();
    } else if (TakeOver(path, temporary, error) && CopyFileW(path.c_str(), (path + L".bak").c_str(), FALSE)) {
        moved =
            MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!moved) error = GetLastError();
    } else if (error == 0) {
        error = GetLastError();
    }
    if (!moved) {
        DeleteFileW(temporary.c_str()); // the failure is reported below
        return {false, NotSaved(path, FileErrorCause(error))};
    }
    return {true, {}};
}

} // namespace

std::wstring FileErrorCause(unsigned long error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return L"access was denied (the file or its folder is read-only, or you may not change it)";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return L"another program is using the file";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return L"the disk is full";
    case ERROR_WRITE_PROTECT:
        return L"the disk is write-protected";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return L"another program has just made the file";
    default:
        break;
    }
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring cause = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    if (text) LocalFree(text);
    while (!cause.empty() && (cause.back() == L'\n' || cause.back() == L'\r' || cause.back() == L'.'))
        cause.pop_back();
    return cause;
}

DataFileStore Win32DataFileStore() {
    return DataFileStore{ReadWhole, Save};
}

bool EncodeCodePage(unsigned codePage, std::u16string_view text, std::string& out) {
    out.clear();
    if (text.empty()) return true;
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int units = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int size =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, units, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault) return false;
    out.resize(static_cast<size_t>(size));
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, units, out.data(), size, nullptr, &usedDefault);
    return !usedDefault;
}

bool EncodeThreadAnsi(std::u16string_view text, std::string& out) {
    return EncodeCodePage(CP_THREAD_ACP, text, out);
}

DataFileCoding ThreadAnsiCoding() {
    return DataFileCoding{DataFileDecoding{std::nullopt, DecodeThreadAnsi}, EncodeThreadAnsi};
}
