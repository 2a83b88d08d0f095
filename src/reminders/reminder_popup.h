#pragma once
#include <vector>

#include "reminders/popup/popup_core.h"
#include "reminders/reminder_rule.h"

// A reminder popup's size, look and timing.
constexpr int kReminderPopupWidth = 329;
constexpr int kReminderPopupHeight = 78;
constexpr int kReminderOpacity = 200;
constexpr unsigned kReminderAnimationTime = 500;
constexpr ColorRef kReminderLinkColor = MakeRgb(0, 61, 178);

// The item identifier of the e-mail link.
constexpr int ITEM_ID_MAIL = -2;

// The text format flag (DrawText's DT_NOPREFIX) that draws an ampersand as
// it is written: names and addresses are no menu captions.
constexpr unsigned kTextNoPrefix = 0x0800;

// Fills a new popup with the reminder's lines, the e-mail link when there is
// an address, the person icon and the close button, and sets its look and
// timing. Without an age line the lines below it move up into its place.
// Icons that failed to load come as empty icons and leave their items
// without an image.
void FillReminderPopup(CPopupCore& popup, const ReminderTexts& texts, PopupIcon personIcon,
                       PopupIcon closeIcon, int width = kReminderPopupWidth,
                       int height = kReminderPopupHeight);

// Gives a new popup of the given size the lowest place above its default
// corner that the open popups (their full rectangles) leave to it, by moving
// up past those it overlaps. There is no check against the top of the
// screen.
void PlaceReminderPopup(CPopupCore& popup, const std::vector<Rect>& openPopups, int width, int height);
