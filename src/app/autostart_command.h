#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "app/startup_switch.h"

// The value under the current user's Run key that starts the program with
// Windows.
inline constexpr char16_t kAutostartValueName[] = u"Fennora";

// What that value holds: the program's full path in quotes, then the switch
// that starts it hidden in the notification area.
inline std::u16string AutostartCommand(std::u16string_view programPath) {
    std::u16string command;
    command.reserve(programPath.size() + kMinimizedSwitch.size() + 3);
    command += u'"';
    command += programPath;
    command += u"\" ";
    command += kMinimizedSwitch;
    return command;
}

// Whether a Run command starts the program file at programPath: its first
// part in quotes, or, unquoted, the text up to a blank or the end, names
// that path. samePath(a, b) compares two paths as the file system does
// (file names ignore case).
template <class SamePath>
bool CommandStartsProgram(std::u16string_view command, std::u16string_view programPath, SamePath samePath) {
    const size_t start = command.find_first_not_of(u" \t");
    if (start == std::u16string_view::npos || programPath.empty()) return false;
    command.remove_prefix(start);
    if (command.front() == u'"') {
        command.remove_prefix(1);
        return samePath(command.substr(0, command.find(u'"')), programPath);
    }
    // Unquoted, the path may hold blanks itself: it must be followed by one.
    if (command.size() < programPath.size()) return false;
    const bool ends = command.size() == programPath.size() || command[programPath.size()] == u' ' ||
                      command[programPath.size()] == u'\t';
    return ends && samePath(command.substr(0, programPath.size()), programPath);
}
