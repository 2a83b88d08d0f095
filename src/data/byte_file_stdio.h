#pragma once
#include <memory>
#include <string>

#include "data/byte_file.h"

// Opens path (UTF-16, passed to the C library as UTF-8) for binary reading;
// nullptr when it cannot be opened.
std::unique_ptr<CByteFile> OpenStdioFile(const std::u16string& path);
