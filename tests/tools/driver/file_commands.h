// Commands that play an editor's part towards a file: holding it open.
#pragma once

#include "args.h"

#include <string>

// hold_file PATH: opens the file for writing, sharing reading and writing
//   (as an editor in the middle of a save), and keeps it open; true when
//   it could be opened.
// release_file PATH: closes what hold_file opened; true if it was held.
// Returns false for any other name.
bool RunFileCommand(const std::wstring& name, const Args& args, std::string& result);
