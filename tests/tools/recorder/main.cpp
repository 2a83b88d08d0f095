// Stands in for the programs the shell starts (web browser, mail client):
// appends its command line, as UTF-8, as one line to recorder.log beside
// itself and ends.
#include <windows.h>

#include <string>

#include "data/wide_utf8_win32.h"
#include "framework/module_path.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::string line = WideToUtf8(::GetCommandLineW()) + "\n";
    // Appending writes are atomic with respect to each other, so several
    // recorders started at once do not mix their lines.
    const UniqueFileHandle file(::CreateFileW((ProgramFolder() + L"recorder.log").c_str(), FILE_APPEND_DATA,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 1;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return ok && written == line.size() ? 0 : 1;
}
