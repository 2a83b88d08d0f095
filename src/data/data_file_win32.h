#pragma once
#include <string>
#include <string_view>

#include "data/item.h"

// "Fennora.ini" in the folder of the running executable.
std::wstring DataFilePath();

// Reads the data file next to the executable (deny-write sharing; UTF-8 or
// UTF-16 when its bytes say so, otherwise the thread's ANSI code page);
// overlong lines are warned about with message boxes. Returns false on
// failure; the caller reports it.
bool LoadDataFileNextToProgram(CItemArray& items);

// Converts one line from the thread's ANSI code page.
void DecodeThreadAnsi(std::string_view bytes, std::u16string& out);
// Converts one line from a code page of the system.
void DecodeCodePage(unsigned codePage, std::string_view bytes, std::u16string& out);

// The overlong-line warning as a message box: "Warning !", warning icon, no
// owner.
void ShowLineWarningBox(const std::u16string& text);
