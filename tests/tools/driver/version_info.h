// The version resource of a program file, read as Explorer's Properties
// dialog reads it.
#pragma once

#include "args.h"
#include "process_table.h"

#include <string>

// version_info PATH [STRING_ID]: {"file_version", "product_version" (the
//   fixed part's four numbers each), "file_flags", "file_os", "file_type",
//   "translations": [[language, code page]...], "strings": {name: text} of
//   the standard names present in the first translation's block,
//   "string": the text of string resource STRING_ID, or null}.
std::string VersionInfo(const Args& args, ProcessTable&);
