#pragma once
#include <windows.h>

#include <string>

// Header only: the console program and the data file's Win32 side find the
// program's folder without linking the window framework.

// The full path of a module's file, the running program's when module is
// null; however long the path, it is read whole. Empty when it cannot be read.
inline std::wstring ModuleFilePath(HMODULE module = nullptr) {
    // The buffer grows until the whole path fits: a cut path fills it.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The folder of the running program, with its final backslash; empty when
// the path cannot be read.
inline std::wstring ProgramFolder() {
    std::wstring path = ModuleFilePath();
    const size_t slash = path.find_last_of(L'\\');
    path.erase(slash == std::wstring::npos ? 0 : slash + 1);
    return path;
}
