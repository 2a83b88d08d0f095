#pragma once
#include <string_view>

#include "data/data_file.h"

// A decoder of the code page that the C library's iconv knows as name; an
// empty function when it does not know it. Each line is decoded from
// iconv's initial state; a byte sequence it cannot convert becomes one
// U+FFFD.
DecodeIntoFn IconvDecoder(std::string_view name);
