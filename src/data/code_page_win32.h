#pragma once
#include <string_view>

#include "data/data_file.h"
#include "data/data_file_writer.h"

// A decoder of the system code page named name: "cp1251", "windows-1251",
// "ibm437" or the bare number, "iso-8859-2" and its siblings, and a few
// common names ("shift_jis", "gbk", "big5", "euc-kr", "koi8-r" and others);
// an empty function for a name it does not know or a code page this system
// does not have.
DecodeIntoFn CodePageDecoder(std::string_view name);

// The encoder of the same code pages; an empty function where CodePageDecoder
// gives none.
EncodeFn CodePageEncoder(std::string_view name);
