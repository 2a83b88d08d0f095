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
// What a shell that was told our icon speaks version 3 adds: the context
// menu asked for (right release, menu key or Shift+F10; WM_CONTEXTMENU),
// the icon chosen with the mouse (NIN_SELECT, after the left release) or
// with Enter or Space (NIN_KEYSELECT).
constexpr uint32_t kContextMenu = 0x007B;
constexpr uint32_t kSelect = 0x0400;
constexpr uint32_t kKeySelect = 0x0401;
} // namespace tray_mouse

// The version of the icon's messages asked of the shell (NOTIFYICON_VERSION).
constexpr uint32_t kTrayIconVersion = 3;

enum class TrayAction {
    NotOurs,     // another icon, or no window to act on: result 0
    ShowMenu,    // the context menu at the cursor
    KeyMenu,     // the context menu asked for from the keyboard, at the icon
    OpenDefault, // the menu's default command, posted
    None,        // handled, nothing to do: result 1
};

// What a callback message of the icon asks for. `lParam` carries the mouse
// message in its low 16 bits. The left press is the dialog's (it toggles
// the window), so the selection that follows the left release does nothing.
TrayAction DecideTrayAction(uint64_t messageIconId, uint32_t iconId, bool hasTarget, uint64_t lParam);

// The shell follows a right release with a context-menu request; the menu
// opened on the release already answers it. Only a request that comes
// without a release before it (the keyboard's) opens the menu.
class CTrayMenuRequests {
  public:
    TrayAction Decide(uint64_t messageIconId, uint32_t iconId, bool hasTarget, uint64_t lParam);

  private:
    bool m_bAfterRightRelease = false;
};
