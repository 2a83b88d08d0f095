#pragma once
#include "data/data_file_writer.h"

// The data file in the Windows file system: read whole while other writers
// are refused; saved through a new file in the same folder, flushed to disk,
// that replaces the old one in one step (ReplaceFileW, keeping its security
// and attributes), the old contents kept as path + ".bak".
DataFileStore Win32DataFileStore();

// Converts text to the thread's ANSI code page, refusing best-fit
// substitutes.
bool EncodeThreadAnsi(std::u16string_view text, std::string& out);
// The same for a code page of the system.
bool EncodeCodePage(unsigned codePage, std::u16string_view text, std::string& out);
