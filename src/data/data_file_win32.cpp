#include "data/data_file_win32.h"

#include <windows.h>

#include "data/byte_file_win32.h"
#include "data/data_file.h"
#include "framework/module_path.h"
#include "framework/wide_text.h"

std::wstring DataFilePath() {
    return ProgramFolder() + L"Fennora.ini";
}

void DecodeCodePage(unsigned codePage, std::string_view bytes, std::u16string& out) {
    out.clear();
    if (bytes.empty()) return;
    // A line is at most the reader's buffer, far below the int range.
    const int size = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    // Without flags the conversion only fails on invalid arguments; the line
    // then reads as empty and is passed over.
    if (units <= 0) return;
    out.resize(static_cast<size_t>(units));
    MultiByteToWideChar(codePage, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(out.data()), units);
}

void DecodeThreadAnsi(std::string_view bytes, std::u16string& out) {
    DecodeCodePage(CP_THREAD_ACP, bytes, out);
}

bool LoadDataFileNextToProgram(CPersonRecords& people, const WarningFn& warn) {
    // Each person with the place and bytes of his line, for the writer to find it again.
    return ReadDataFileWithSources(OpenSharedReadFile, ToU16(DataFilePath()),
                                   DataFileDecoding{std::nullopt, DecodeThreadAnsi}, warn,
                                   [&people](const CItem& item, const RecordSource& source) {
                                       people.push_back({item, source});
                                   });
}
