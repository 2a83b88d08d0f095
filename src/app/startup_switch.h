#pragma once
#include <string_view>

// The switch that starts the program hidden in the notification area.
inline constexpr std::u16string_view kMinimizedSwitch = u"/minimized";

// True when the switch occurs anywhere in the argument text, with case:
// "x/minimizedy" counts, "/Minimized" and "-minimized" do not.
inline bool HasMinimizedSwitch(std::u16string_view arguments) {
    return arguments.find(kMinimizedSwitch) != std::u16string_view::npos;
}
