#include <windows.h>

#include <gtest/gtest.h>

#include "framework/win_app.h"

// The tray icon acts on the application's main window.
CWinApp theTestApp;

int wmain(int argc, wchar_t** argv) {
    theTestApp.m_hInstance = ::GetModuleHandleW(nullptr);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
