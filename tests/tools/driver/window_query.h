// What an onlooker can learn about windows of other processes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

std::wstring WindowText(HWND window);
std::wstring WindowClass(HWND window);
DWORD WindowProcess(HWND window);
// One window as a JSON object: handle, class, text, id, process, style bits,
// visibility, rectangles, parent and owner.
std::string WindowJson(HWND window);
// Every window of a process (0: of any process), top-level windows and all
// their descendants; a window re-parented under another one is found too.
std::vector<HWND> AllWindows(DWORD pid);
std::vector<HWND> ChildWindows(HWND parent);
