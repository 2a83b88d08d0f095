#pragma once
#include <windows.h>

#include <string>

// The full path of a module's file, the running program's when module is
// null; however long the path, it is read whole. Empty when it cannot be read.
std::wstring ModuleFilePath(HMODULE module = nullptr);

// The folder of the running program, with its final backslash; empty when
// the path cannot be read.
std::wstring ProgramFolder();
