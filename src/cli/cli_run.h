#pragma once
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

// Where the console front end meets its platform.
struct CliPlatform {
    std::u16string defaultFile;        // the data file next to the program
    ByteFileOpener open;               // how the data file is opened
    DecodeIntoFn defaultDecode;        // the platform's ANSI code page
    bool defaultSplitsOnBytes = false; // see DataFileDecoding::ansiSplitsOnBytes
    CodePageFn codePage;               // other 8-bit code pages by name
    EncodeFn defaultEncode;            // the ANSI code page, the other way
    // The encoder of an 8-bit code page by name; empty when unknown.
    std::function<EncodeFn(std::string_view name)> codePageEncoder;
    DataFileStore store;         // how add reads and saves the data file
    std::function<Date()> today; // the local date
};

// Runs the console front end on args (UTF-8, without the program name),
// writing UTF-8 to out and err. Returns the exit status: 0 success, 1 the
// data file is missing or cannot be read (or, for add, cannot be saved), 2 a
// usage error (an encoding it cannot read the file in among them, and a
// person the file cannot hold).
int RunCli(const std::vector<std::string>& args, const CliPlatform& platform, const WriteFn& out,
           const WriteFn& err);
