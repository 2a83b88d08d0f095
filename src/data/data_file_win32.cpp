#include "data/data_file_win32.h"

#include <windows.h>

#include "data/byte_file_win32.h"
#include "data/data_file.h"

std::wstring DataFilePath() {
    // Grows the buffer until the whole module path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            path.clear();
            break;
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L'\\');
    path.erase(slash == std::wstring::npos ? 0 : slash + 1);
    return path + L"Fennora.ini";
}

void DecodeThreadAnsi(std::string_view bytes, std::u16string& out) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
    out.clear();
    if (bytes.empty()) return;
    // A line is at most the reader's buffer, far below the int range.
    const int size = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), size, nullptr, 0);
    // Without flags the conversion only fails on invalid arguments; the line
    // then reads as empty and is passed over.
    if (units <= 0) return;
    out.resize(static_cast<size_t>(units));
    MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(out.data()), units);
}

void ShowLineWarningBox(const std::u16string& text) {
    const std::wstring wide(text.begin(), text.end());
    MessageBoxW(nullptr, wide.c_str(), L"Warning !", MB_ICONWARNING);
}

bool LoadDataFileNextToProgram(CItemArray& items) {
    const std::wstring path = DataFilePath();
    return ReadDataFile(OpenSharedReadFile, std::u16string(path.begin(), path.end()), DecodeThreadAnsi,
                        ShowLineWarningBox,
                        [&items](const CItem& item) { items.push_back(std::make_unique<CItem>(item)); });
}
