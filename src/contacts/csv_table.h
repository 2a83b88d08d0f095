#pragma once
#include <string>
#include <string_view>
#include <vector>

// The records of comma-separated text (RFC 4180): fields between commas,
// records ended by CR LF, LF or CR; a field in double quotes may hold
// commas, line breaks and doubled quotes (""). A quote inside a field that
// does not start with one is an ordinary character. Records with no text
// at all (blank lines) are left out.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text);
