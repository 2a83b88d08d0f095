#pragma once
#include <string>

class CPopupCore;

// What the popup says, for those who cannot see it: the captions of its
// items in order, empty ones left out, separated by single spaces. Screen
// readers read it as the window's name.
std::u16string PopupMessageText(const CPopupCore& popup);
