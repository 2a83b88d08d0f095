#pragma once
#include <windows.h>

#include <string>

// Registers (once) a window class that runs through the framework's window
// procedure, with the given class style, cursor, background brush and icon
// (each may be 0), and returns its name for CWnd::CreateEx. An empty name
// means the registration failed.
std::wstring RegisterWindowClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                 HICON icon = nullptr);
