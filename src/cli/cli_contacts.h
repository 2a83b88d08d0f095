#pragma once
#include <string>

#include "cli/cli_options.h"
#include "cli/cli_run.h"

// import: adds the contacts of options.commandFile that have a birthday and
// are not listed yet to the data file at dataFile, in one save, and prints
// "N added, M already listed, K without a birthday, G without a gender, U
// not readable"; with --dry-run it prints who would be added instead of
// saving. The data file is read and written with coding (an ANSI encoder
// may be missing: then an 8-bit file cannot be written). Returns the exit
// status.
int RunImport(const CliOptions& options, const std::u16string& dataFile, const DataFileCoding& coding,
              const CliPlatform& platform, const WriteFn& out, const WriteFn& err);

// export: writes the people of the data file at dataFile as an iCalendar
// file at options.commandFile. Returns the exit status.
int RunExport(const CliOptions& options, const std::u16string& dataFile, const DataFileDecoding& decoding,
              const CliPlatform& platform, const WriteFn& err);
