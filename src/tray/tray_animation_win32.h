#pragma once
#include <windows.h>

// Moving a top-level window into the notification area and back. A window in
// the tray is a child of one hidden window of the program (so it has no
// taskbar button) and has WS_VISIBLE cleared; the system's minimise animation
// is drawn between the window and the notification area when the user has it
// turned on.

// The screen rectangle the animation aims at: the taskbar's notification
// icons without the clock; failing a taskbar window, a band at the end of the
// taskbar the shell reports; failing that, the bottom-right corner of the
// work area.
void FindTrayArea(RECT* rc);
// Gives the window the program's hidden parent; false only when that parent
// cannot be created.
bool HideFromTaskbar(HWND window);
void AnimateToTray(HWND window);
// Shows the window again, repainted in full, active and in the foreground.
void AnimateFromTray(HWND window);
