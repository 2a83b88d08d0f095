#pragma once
#include <string>

#include "reminders/popup/popup_core.h"

// A reminder popup's size, look and resources.
constexpr int kReminderPopupWidth = 329;
constexpr int kReminderPopupHeight = 78;
constexpr int kReminderOpacity = 200;
constexpr unsigned kReminderAnimationTime = 500;
constexpr ColorRef kReminderLinkColor = MakeRgb(0, 61, 178);
constexpr int kReminderCloseIcon = 133; // 16 x 16, a small cross
constexpr int kReminderWomanIcon = 134; // 32 x 32
constexpr int kReminderManIcon = 135;   // 32 x 32

// The person icon's resource for a man or a woman.
constexpr int ReminderPersonIcon(bool male) {
    return male ? kReminderManIcon : kReminderWomanIcon;
}

// Fills a new popup with the reminder's lines, the e-mail link when there is
// an address, the person icon and the close button, and sets its look and
// timing. Icons that failed to load come as empty icons and leave their
// items without an image.
void FillReminderPopup(CPopupCore& popup, const std::u16string& headline, const std::u16string& ageLine,
                       const std::u16string& dateLine, const std::u16string& email, PopupIcon personIcon,
                       PopupIcon closeIcon, int width, int height);
