#pragma once
#include <string>
#include <string_view>

#include "data/line_reader.h"
#include "data/people.h"

// "Fennora.ini" in the folder of the running executable.
std::wstring DataFilePath();

// Reads the data file next to the executable (deny-write sharing; UTF-8 or
// UTF-16 when its bytes say so, otherwise the thread's ANSI code page) and
// appends its people to `people` in file order; overlong lines go to warn.
// Returns false on failure, the people read before it appended; the caller
// reports it.
bool LoadDataFileNextToProgram(CPersonRecords& people, const WarningFn& warn);

// Converts one line from the thread's ANSI code page.
void DecodeThreadAnsi(std::string_view bytes, std::u16string& out);
// Converts one line from a code page of the system.
void DecodeCodePage(unsigned codePage, std::string_view bytes, std::u16string& out);
