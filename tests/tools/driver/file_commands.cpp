/*
 * Opens a file on command and keeps its handle in a map under the path, so that the file stays
 * open between commands until release_file drops the entry.
 */
#include "file_commands.h"

#include "json.h"

#include "framework/unique_handle.h"

#include <windows.h>

#include <map>

namespace {

std::map<std::wstring, UniqueFileHandle>& HeldFiles() {
    static std::map<std::wstring, UniqueFileHandle> files;
    return files;
}

} // namespace

bool RunFileCommand(const std::wstring& name, const Args& args, std::string& result) {
    if (name == L"hold_file") {
        // "exclusive": shared with nobody, as a program that locks its file.
        const bool exclusive = args.Size() > 1 && args.Text(1) == L"exclusive";
        // Sharing 0 makes other opens fail while the handle lives, including a second hold_file of
        // the same file.
        const DWORD sharing = exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
        UniqueFileHandle file(CreateFileW(args.Text(0).c_str(), GENERIC_WRITE, sharing, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        const bool held = static_cast<bool>(file);
        if (held) HeldFiles()[args.Text(0)] = std::move(file);
        result = json::Bool(held);
        return true;
    }
    if (name == L"release_file") {
        // The key is the path text as given, so release_file must repeat the same spelling.
        result = json::Bool(HeldFiles().erase(args.Text(0)) != 0);
        return true;
    }
    return false;
}
