#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "link_recorder.h"

// Programs link with -municode, so the C run-time starts them at wmain.
// Started as "--record URL", the program stands in for the shell's handler
// of mailto and web links: it appends the URL it was given to a file.
int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"--record") == 0) {
        FILE* file = _wfopen(RecordedLinksPath().c_str(), L"a, ccs=UTF-8");
        if (!file) return 1;
        std::fwprintf(file, L"%ls\n", argv[2]);
        std::fclose(file);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
