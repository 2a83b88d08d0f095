/*
 * Builds JSON text piece by piece. Str escapes plain text, while Arr and Obj only join pieces that
 * are already JSON, so a raw string must go through Str before it is put into them.
 */
#include "json.h"

#include <cstdio>

#include "data/wide_utf8_win32.h"
#include "framework/wide_text.h"

namespace json {

std::string Str(const std::string& utf8) {
    std::string out = "\"";
    // Read as unsigned, so that UTF-8 bytes from 0x80 up are not negative, which would send them
    // into the control character branch.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string Str(const std::wstring& text) {
    return Str(WideToUtf8(text));
}

std::string Arr(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ",";
        out += items[i];
    }
    return out + "]";
}

// Only the keys are escaped here. Members keep their order.
std::string Obj(std::initializer_list<std::pair<const char*, std::string>> members) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first) out += ",";
        first = false;
        out += Str(std::string(key)) + ":" + value;
    }
    return out + "}";
}

std::string Rect(const RECT& rc) {
    return Arr({Num(rc.left), Num(rc.top), Num(rc.right), Num(rc.bottom)});
}

} // namespace json
