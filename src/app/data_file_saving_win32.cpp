#include "app/data_file_saving_win32.h"

#include <windows.h>

#include <string>

#include "data/data_file_win32.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"

namespace {

// The system's text for an error code, without its line end.
std::u16string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                              FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string message = length ? ToU16(std::wstring_view(text, length)) : u"";
    ::LocalFree(text);
    while (!message.empty() && (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' '))
        message.pop_back();
    if (message.empty()) message = u"Windows error " + ToU16(std::to_wstring(error)) + u".";
    return message;
}

// Why the file could not be saved, for the user.
std::u16string SaveFailure(const std::wstring& path, DWORD error) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY))
        return u"Fennora.ini is read-only, so the change cannot be saved. Nothing was changed.";
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return u"Fennora.ini is in use by another program, so the change cannot be saved now. Nothing was "
               u"changed. (" +
               SystemMessage(error) + u")";
    return u"The change cannot be saved in Fennora.ini: " + SystemMessage(error) + u" Nothing was changed.";
}

FileBytes ReadWhole(const std::u16string& path) {
    FileBytes out;
    const UniqueFileHandle file{::CreateFileW(AsWide(path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return out; // Missing
        out.state = FileBytes::State::Failed;
        out.message = u"Fennora.ini cannot be read: " + SystemMessage(error);
        return out;
    }
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            out.state = FileBytes::State::Failed;
            out.message = u"Fennora.ini cannot be read: " + SystemMessage(::GetLastError());
            return out;
        }
        if (got == 0) break;
        out.bytes.append(buffer, got);
    }
    out.state = FileBytes::State::Read;
    return out;
}

// Writes bytes to a new file of the folder and flushes it; its name, or
// empty with error set.
std::wstring WriteNewFile(const std::wstring& path, std::string_view bytes, DWORD& error) {
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
    wchar_t name[MAX_PATH];
    if (!::GetTempFileNameW(folder.c_str(), L"fen", 0, name)) {
        error = ::GetLastError();
        return {};
    }
    bool written = false;
    {
        const UniqueFileHandle file{
            ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
        DWORD done = 0;
        written = file &&
                  ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                  done == bytes.size() && ::FlushFileBuffers(file.get());
        if (!written) error = ::GetLastError();
    }
    if (written) return name;
    // Best effort: a stray temporary file is harmless next to the data file.
    ::DeleteFileW(name);
    return {};
}

SaveOutcome SaveReplacing(const std::u16string& path16, std::string_view bytes, bool existed) {
    const std::wstring path = ToWide(path16);
    SaveOutcome out;
    DWORD error = 0;
    // A read-only file says "leave me as I am": nothing is written at all.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (existed && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        out.message = SaveFailure(path, ERROR_ACCESS_DENIED);
        return out;
    }
    const std::wstring fresh = WriteNewFile(path, bytes, error);
    if (fresh.empty()) {
        out.message = SaveFailure(path, error);
        return out;
    }
    bool replaced = false;
    if (existed) {
        // The backup first: a failure later leaves the old file in place.
        const std::wstring backup = path + L".bak";
        if (!::CopyFileW(path.c_str(), backup.c_str(), FALSE)) {
            error = ::GetLastError();
        } else {
            ::SetFileAttributesW(backup.c_str(),
                                 FILE_ATTRIBUTE_NORMAL); // a copy of a read-only file stays writable
            replaced = ::ReplaceFileW(path.c_str(), fresh.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                      nullptr, nullptr);
            if (!replaced) {
                error = ::GetLastError();
                // ReplaceFileW fails where the file system cannot keep the
                // attributes (some network drives); a rename still replaces it
                // in one step. A file that is read-only or in use stops both.
                if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION &&
                    error != ERROR_LOCK_VIOLATION && error != ERROR_USER_MAPPED_FILE) {
                    replaced = ::MoveFileExW(fresh.c_str(), path.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
                    if (!replaced) error = ::GetLastError();
                }
            }
        }
    } else {
        replaced = ::MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!replaced) error = ::GetLastError();
    }
    if (replaced) {
        out.saved = true;
        return out;
    }
    // Best effort: the new contents were not used.
    ::DeleteFileW(fresh.c_str());
    out.message = SaveFailure(path, error);
    return out;
}

bool EncodeThreadAnsi(std::u16string_view text, std::string& out) {
    out.clear();
    if (text.empty()) return true;
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int length = ::WideCharToMultiByte(CP_THREAD_ACP, WC_NO_BEST_FIT_CHARS, AsWide(text.data()), size,
                                             nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return false;
    out.resize(static_cast<size_t>(length));
    ::WideCharToMultiByte(CP_THREAD_ACP, WC_NO_BEST_FIT_CHARS, AsWide(text.data()), size, out.data(), length,
                          nullptr, &usedDefault);
    return !usedDefault;
}

} // namespace

DataFileStore WindowsDataFileStore() {
    return DataFileStore{ReadWhole, SaveReplacing};
}

DataFileCoding ThreadAnsiCoding() {
    return DataFileCoding{DataFileDecoding{std::nullopt, DecodeThreadAnsi}, EncodeThreadAnsi};
}
