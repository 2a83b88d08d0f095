#pragma once
#include <windows.h>

// Takes a top-level window out of sight and off the taskbar, and brings it
// back shown and active. No animation yet: the window just goes and comes.
void AnimateToTray(HWND window);
void AnimateFromTray(HWND window);
