#pragma once
#include "data/data_file_writer.h"

// The data file on a Windows file system: read whole; saved through a new
// file in the same folder, flushed to disk, that then replaces the old one
// in one step (ReplaceFileW, which keeps the file's security and
// attributes; MoveFileExW with write-through where that cannot), the old
// contents copied to path + ".bak" first.
DataFileStore WindowsDataFileStore();

// The data file's coding in the thread's ANSI code page, both ways.
DataFileCoding ThreadAnsiCoding();
