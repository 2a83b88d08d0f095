/*
 * Each function shows a modal message box and returns only once the user has closed it; the answer
 * is dropped.
 */
#include "app/data_file_messages_win32.h"

#include "data/data_file.h"
#include "framework/wide_text.h"

void ShowLineWarningBox(const std::u16string& text) {
    ::MessageBoxW(nullptr, AsWide(text.c_str()), L"Warning !", MB_ICONWARNING);
}

void ShowLoadFailedBox(HWND owner, const std::wstring& programName) {
    ::MessageBoxW(owner, AsWide(kLoadFailedMessage), programName.c_str(), MB_ICONERROR | MB_OK);
}
