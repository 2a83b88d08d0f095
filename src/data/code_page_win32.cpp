/*
 * Turns an encoding name into a function that decodes or encodes with a Windows code page. Both
 * factories resolve the name to a number the same way, check that the system has that page, and
 * return a function holding just the number.
 */
#include "data/code_page_win32.h"

#include <windows.h>

#include <string>

#include "data/data_file_store_win32.h"
#include "data/data_file_win32.h"

namespace {

// Changes only A to Z, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The number after prefix, when the whole rest is digits; 0 otherwise.
unsigned NumberAfter(std::string_view name, std::string_view prefix) {
    // At most five digits may follow the prefix, which keeps the number at 99999 or less and rules
    // out overflow.
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size() ||
        name.size() > prefix.size() + 5)
        return 0;
    unsigned number = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    return number;
}

unsigned CodePageNumber(std::string_view name) {
    struct Alias {
        const char* name;
        unsigned codePage;
    };
    // Names here must be lower case, since they are compared with the lowered input.
    static const Alias kAliases[] = {
        {"shift_jis", 932}, {"sjis", 932},     {"gbk", 936},         {"gb2312", 936},   {"big5", 950},
        {"euc-kr", 51949},  {"euc-jp", 20932}, {"koi8-r", 20866},    {"koi8-u", 21866}, {"us-ascii", 20127},
        {"ascii", 20127},   {"tis-620", 874},  {"macintosh", 10000},
    };
    const std::string lower = Lower(name);
    for (const Alias& alias : kAliases) {
        if (lower == alias.name) return alias.codePage;
    }
    for (std::string_view prefix : {"cp", "windows-", "ibm", ""}) {
        if (const unsigned number = NumberAfter(lower, prefix)) return number;
    }
    // Parts map by offset: "iso-8859-2" gives 28590 + 2 = 28592.
    if (const unsigned part = NumberAfter(lower, "iso-8859-"); part >= 1 && part <= 16) return 28590 + part;
    return 0;
}

} // namespace

DecodeIntoFn CodePageDecoder(std::string_view name) {
    const unsigned codePage = CodePageNumber(name);
    if (codePage == 0 || !IsValidCodePage(codePage)) return nullptr;
    // The number is captured by value, so the function does not depend on name staying alive.
    return [codePage](std::string_view bytes, std::u16string& out) { DecodeCodePage(codePage, bytes, out); };
}

EncodeFn CodePageEncoder(std::string_view name) {
    const unsigned codePage = CodePageNumber(name);
    if (codePage == 0 || !IsValidCodePage(codePage)) return nullptr;
    return [codePage](std::u16string_view text, std::string& out) {
        return EncodeCodePage(codePage, text, out);
    };
}
