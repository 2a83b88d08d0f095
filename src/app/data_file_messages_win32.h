#pragma once
#include <windows.h>

#include <string>

// The data file's messages to the user, as message boxes.

// The overlong-line warning: "Warning !", warning icon, no owner.
void ShowLineWarningBox(const std::u16string& text);

// The file cannot be opened or read: the loader's failure message, error
// icon, captioned with the program's name.
void ShowLoadFailedBox(HWND owner, const std::wstring& programName);
