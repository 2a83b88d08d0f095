#include <gtest/gtest.h>

// Programs link with -municode, so the C run-time starts them at wmain.
int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
