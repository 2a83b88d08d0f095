#pragma once
#include <cstdint>

// Mouse messages as the notification area reports them in a callback's
// lParam; the values of WM_RBUTTONUP and friends.
namespace tray_mouse {
constexpr uint32_t kMouseMove = 0x0200;
constexpr uint32_t kLButtonDown = 0x0201;
constexpr uint32_t kLButtonUp = 0x0202;
constexpr uint32_t kLButtonDblClk = 0x0203;
constexpr uint32_t kRButtonDown = 0x0204;
constexpr uint32_t kRButtonUp = 0x0205;
} // namespace tray_mouse

enum class TrayAction {
    NotOurs,     // another icon, or no window to act on: result 0
    ShowMenu,    // the context menu at the cursor
    OpenDefault, // the menu's default command, posted
    None,        // handled, nothing to do: result 1
};

// What a callback message of the icon asks for. `lParam` carries the mouse
// message in its low 16 bits.
TrayAction DecideTrayAction(uint64_t messageIconId, uint32_t iconId, bool hasTarget, uint64_t lParam);
