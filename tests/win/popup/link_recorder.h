#pragma once
#include <windows.h>

#include <string>

// Where the stand-in link handler writes the links it was asked to open.
inline std::wstring RecordedLinksPath() {
    wchar_t dir[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + L"fennora-popup-links.txt";
}
