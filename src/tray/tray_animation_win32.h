#pragma once
#include <windows.h>

#include "framework/wnd.h"

// Moving a top-level window into the notification area and back. A window in
// the tray is a child of one hidden window (so it has no taskbar button) and
// has WS_VISIBLE cleared; the system's minimise animation is drawn between
// the window and the notification area when the user has it turned on.

// The screen rectangle the animation aims at: the taskbar's notification
// icons without the clock; failing a taskbar window, a band at the end of the
// taskbar the shell reports; failing that, the bottom-right corner of the
// work area.
void FindTrayArea(RECT* rc);

// The hidden parent of windows in the tray, with the trips there and back.
// Its window is made by the first HideFromTaskbar, used again by every later
// one, and destroyed with this object.
class CTrayOwner {
  public:
    // Gives the window the hidden parent; false only when that parent cannot
    // be created.
    bool HideFromTaskbar(HWND window);
    void AnimateToTray(HWND window);
    // Shows the window again, repainted in full, active and in the foreground.
    void AnimateFromTray(HWND window);

  private:
    CWnd m_wndTrayOwner;
};
