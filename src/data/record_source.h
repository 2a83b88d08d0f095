#pragma once
#include <cstdint>
#include <string>

// Where a record was read from: enough for a writer to find its line again
// and to tell whether the file still holds it unchanged.
struct RecordSource {
    uint64_t offset = 0; // of the line's first byte in the file, mark included
    std::string bytes;   // the line's exact bytes, without its line end
    bool known = false;  // false: the record was not read from a file
    // True when bytes are not the whole line: a piece of a line longer than
    // the reader reads at once (or a UTF-16 line ending in half a unit). Such
    // a line is never written back.
    bool piece = false;
};
