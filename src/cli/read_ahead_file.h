#pragma once
#include <memory>

#include "data/byte_file.h"

// The file read ahead of its reader (Linux): another thread reads the next
// pieces from the system while the reader works on the ones before, so that
// the system's copying is done on another processor. A read error reaches
// the reader where it happened; without a thread to spare the file is read
// as it stands. nullptr stays nullptr.
std::unique_ptr<CByteFile> ReadAhead(std::unique_ptr<CByteFile> file);
