#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/byte_file.h"
#include "data/item.h"
#include "data/line_reader.h"

// The loader's failure message, shown by the caller.
extern const char16_t kLoadFailedMessage[]; // u"Ini-file missing or incorrectly formatted."

// Converts one delivered 8-bit line to UTF-16.
using DecodeFn = std::function<std::u16string(std::string_view bytes)>;
// The same into a text whose storage is reused from line to line.
using DecodeIntoFn = std::function<void(std::string_view bytes, std::u16string& out)>;
// Receives each record in file order; the object is reused for the next one.
using RecordFn = std::function<void(const CItem& item)>;

// Reads the data file at path and appends its records to items in file order.
// Returns false when the file cannot be opened or reading fails (the records
// read before the failure stay in items); the caller reports it.
bool LoadDataFile(const std::u16string& path, const DecodeFn& decode, const WarningFn& warn,
                  CItemArray& items);

// The same reading, opening the file with open and handing each record to
// onRecord instead of keeping it.
bool ReadDataFile(const ByteFileOpener& open, const std::u16string& path, const DecodeIntoFn& decode,
                  const WarningFn& warn, const RecordFn& onRecord);

// What one converted line of the data file is.
enum class LineKind { Ignored, Record, EndOfData };

// Applies the record grammar to line; for a record, item is filled anew.
LineKind ParseRecordLine(std::u16string_view line, CItem& item);

// Day from characters 0-1, month from 3-4, year from the last four; an empty
// text leaves the values as they are.
void ParseDate(std::u16string_view text, int32_t& day, int32_t& month, int32_t& year);
