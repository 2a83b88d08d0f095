#pragma once
#include <windows.h>

#include <string>

// The string resource id of the program, or an empty text when missing.
std::wstring LoadStringResource(HINSTANCE instance, UINT id);
