// Builds the JSON answers of the driver: small helpers that return ready text.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace json {

std::string Str(const std::wstring& text);
std::string Str(const std::string& utf8);
inline std::string Num(long long value) {
    return std::to_string(value);
}
inline std::string Bool(bool value) {
    return value ? "true" : "false";
}
inline std::string Null() {
    return "null";
}
std::string Arr(const std::vector<std::string>& items);
std::string Obj(std::initializer_list<std::pair<const char*, std::string>> members);
std::string Rect(const RECT& rc);
inline std::string Handle(HWND hwnd) {
    return Num(static_cast<long long>(reinterpret_cast<LONG_PTR>(hwnd)));
}

} // namespace json
