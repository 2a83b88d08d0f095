// Saves the data file named on the command line again and again, in turn
// with two contents that differ in length, until it is ended from outside.
// The event named second is set once the first save is done.
#include <windows.h>

#include <string>

#include "data/data_file_store_win32.h"
#include "framework/unique_handle.h"
#include "save_loop_contents.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const UniqueHandle saving(OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]));
    if (!saving) return 4;
    const std::wstring path = argv[1];
    const std::u16string path16(path.begin(), path.end());
    const DataFileStore store = Win32DataFileStore();
    const std::string contents[2] = {SaveLoopContents(0), SaveLoopContents(1)};
    for (int i = 0;; ++i) {
        if (!store.save(path16, contents[i % 2], true).saved) return 3;
        if (i == 0) SetEvent(saving.get());
    }
}
