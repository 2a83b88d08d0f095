#pragma once
#include <string>
#include <string_view>

// The bytes that quoted-printable text stands for: "=XX" (hex digits in
// either case) is the byte XX, "=" before a line end (a soft line break) is
// nothing, and any other "=" stays as written.
std::string DecodeQuotedPrintable(std::string_view text);
