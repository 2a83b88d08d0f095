#pragma once
#include <cassert>
#include <cstddef>

// Appends to out what write puts into room for at most `most` characters at
// its end; write takes a pointer to the room and returns the end of what it
// wrote. The room is the string's own, so a writer that keeps to its
// documented longest text cannot write past it.
template <class String, class Write> void AppendWritten(String& out, size_t most, Write write) {
    const size_t at = out.size();
    out.resize(at + most);
    auto* const start = &out[at];
    const auto written = static_cast<size_t>(write(start) - start);
    assert(written <= most);
    out.resize(at + written);
}
