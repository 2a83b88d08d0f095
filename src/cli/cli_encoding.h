#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "data/data_file.h"

// The platform's decoder of an 8-bit code page named name; an empty function
// when the platform does not know the name.
using CodePageFn = std::function<DecodeIntoFn(std::string_view name)>;

// How the data file is read when --encoding names an encoding: UTF-8 and
// UTF-16 by the program's own readers, windows-1252 and ISO 8859-1 by its
// tables, any other 8-bit code page through the platform. Nothing for a name
// that names no encoding the data file can be read in: unknown, or not an
// 8-bit code page whose line ends, separators, digits and letters are
// ASCII's.
std::optional<DataFileDecoding> ForcedDecoding(std::string_view name, const CodePageFn& codePage);

// True when decode reads ASCII's line ends, separators, digits and letters
// as themselves, as the data file's grammar needs.
bool KeepsAscii(const DecodeIntoFn& decode);
