#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_encoding.h"
#include "cli/output_buffer.h"
#include "data/byte_file.h"
#include "data/calendar.h"
#include "data/data_file.h"
#include "data/data_file_writer.h"

// Writes bytes as the whole file at path; false when it cannot.
using WriteFileFn = std::function<bool(const std::u16string& path, std::string_view bytes)>;

// Where the console front end meets its platform.
struct CliPlatform {
    std::u16string defaultFile; // the data file next to the program
    ByteFileOpener open;        // how the data file is opened
    // How a file read whole before any use (import's contacts) is opened,
    // when not as open: nothing to gain from reading ahead of its reader.
    ByteFileOpener openWhole;
    DecodeIntoFn defaultDecode;        // the platform's ANSI code page
    bool defaultSplitsOnBytes = false; // see DataFileDecoding::ansiSplitsOnBytes
    CodePageFn codePage;               // other 8-bit code pages by name
    EncodeFn defaultEncode;            // the ANSI code page, the other way
    // The encoder of an 8-bit code page by name; empty when unknown.
    std::function<EncodeFn(std::string_view name)> codePageEncoder;
    DataFileStore store;          // how add and import read and save the data file
    std::function<Date()> today;  // the local date
    std::function<int64_t()> now; // seconds since 1970 UTC
    WriteFileFn writeFile;        // the calendar of export
};

// Runs the console front end on args (UTF-8, without the program name),
// writing UTF-8 to out and err. Returns the exit status: 0 success, 1 the
// data file is missing or cannot be read (or, for add and import, cannot be
// saved; for import and export, their file cannot be read or written), 2 a
// usage error (an encoding it cannot read the file in among them, a person
// the file cannot hold, a file that is no contacts file).
int RunCli(const std::vector<std::string>& args, const CliPlatform& platform, const WriteFn& out,
           const WriteFn& err);
