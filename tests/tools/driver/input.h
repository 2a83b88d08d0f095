// Keyboard and mouse input as the system delivers a user's: through
// SendInput, to the foreground window and the window under the pointer.
#pragma once

#include <string>

void MoveMouse(int x, int y);
// button: "left", "right" or "middle"; count: 1 click, 2 double-click.
void ClickMouse(int x, int y, const std::wstring& button, int count);
// Keys separated by blanks, each a key name with optional modifiers
// ("Escape", "Return", "alt+F4", "ctrl+End"); "text:abc" types the text.
void PressKeys(const std::wstring& keys);
