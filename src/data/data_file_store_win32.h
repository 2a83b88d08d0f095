#pragma once
#include <string>

#include "data/data_file_writer.h"

// The data file in the Windows file system: read whole while other writers
// are refused; saved through a new file in the same folder, flushed to disk,
// given the old file's attributes and access rights, that takes the old
// one's name in one step (MoveFileExW, replacing, write-through); the old
// contents kept as path + ".bak".
DataFileStore Win32DataFileStore();

// Converts text to the thread's ANSI code page, refusing best-fit
// substitutes.
bool EncodeThreadAnsi(std::u16string_view text, std::string& out);
// The same for a code page of the system.
bool EncodeCodePage(unsigned codePage, std::u16string_view text, std::string& out);

// How the program reads and writes the data file: its encoding detected,
// ANSI in the thread's code page both ways.
DataFileCoding ThreadAnsiCoding();

// What a system error (GetLastError) on a file means for the user, as a
// clause without a full stop: "access was denied (...)", "the disk is full".
std::wstring FileErrorCause(unsigned long error);
