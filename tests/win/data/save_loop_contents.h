#pragma once
#include <string>

// The two contents the save loop writes in turn.
inline std::string SaveLoopContents(int which) {
    return which == 0 ? std::string(3 << 20, 'a') + "\r\n" : std::string(2 << 20, 'b') + "\r\n";
}
