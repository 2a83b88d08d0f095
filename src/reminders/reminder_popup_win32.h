#pragma once
#include <windows.h>

#include <string>

#include "reminders/popup/popup_control_win32.h"
#include "reminders/popup/popup_stacking.h"
#include "reminders/popup/reminder_popup.h"

// Fills a new reminder popup: the three lines, the e-mail link when there is
// an address, the icon `iconId` (134 woman, 135 man) and the close button,
// the icons loaded from `module`'s resources.
void FillReminderPopup(CPopupControl& popup, HINSTANCE module, const std::u16string& headline,
                       const std::u16string& ageLine, const std::u16string& dateLine,
                       const std::u16string& email, int iconId, int width = kReminderPopupWidth,
                       int height = kReminderPopupHeight);

// Asks the shell to open what a clicked e-mail link stands for, when it may
// be opened at all (see MailLinkTarget). Clicks on other items do nothing.
void OpenReminderLink(const CPopupItem& item);

// The owner's handling of WM_POPUP_NOTIFY: opens a clicked e-mail link, and
// returns the popup that reports it is closed, which the caller then takes
// out of its list and deletes. Null for everything else.
CPopupControl* HandleReminderPopupNotify(WPARAM code, LPARAM param);
