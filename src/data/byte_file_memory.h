#pragma once
#include <memory>
#include <string_view>

#include "data/byte_file.h"

// Bytes already in memory read as a file; bytes must outlive the file.
std::unique_ptr<CByteFile> OpenMemoryBytes(std::string_view bytes);
// An opener that serves bytes whatever the path.
ByteFileOpener MemoryBytesOpener(std::string_view bytes);
