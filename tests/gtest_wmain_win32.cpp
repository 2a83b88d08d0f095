#include <gtest/gtest.h>

// The Windows programs link with -municode, so the C run-time starts them at
// wmain, not at GoogleTest's main.
int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
