#pragma once
#include <string>

#include "data/item.h"

// "Fennora.ini" in the folder of the running executable.
std::wstring DataFilePath();

// Reads the data file next to the executable (deny-write sharing, lines in
// the thread's ANSI code page); overlong lines are warned about with message
// boxes. Returns false on failure; the caller reports it.
bool LoadDataFileNextToProgram(CItemArray& items);
