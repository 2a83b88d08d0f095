#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "data/item.h"

// The loader's failure message, shown by the caller.
extern const char16_t kLoadFailedMessage[]; // u"Ini-file missing or incorrectly formatted."

// Converts one delivered 8-bit line to UTF-16.
using DecodeFn = std::function<std::u16string(std::string_view bytes)>;
// Shows one overlong-line warning (already formatted).
using WarningFn = std::function<void(const std::u16string& text)>;

// Reads the data file at path and appends its records to items in file order.
// Returns false when the file cannot be opened or reading fails (the records
// read before the failure stay in items); the caller reports it.
bool LoadDataFile(const std::u16string& path, const DecodeFn& decode, const WarningFn& warn, CItemArray& items);

// Day from characters 0-1, month from 3-4, year from the last four; an empty
// text leaves the values as they are.
void ParseDate(std::u16string_view text, int32_t& day, int32_t& month, int32_t& year);
