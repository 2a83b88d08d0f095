#pragma once
#include <vector>

#include "reminders/popup/popup_core.h"
#include "reminders/popup/popup_metrics.h"
#include "reminders/reminder_rule.h"

// A reminder popup's size, look and timing; sizes in pixels at 96 DPI.
constexpr int kReminderPopupWidth = 329;
constexpr int kReminderPopupHeight = 78;
constexpr int kReminderPersonIconSize = 32;
constexpr int kReminderCloseIconSize = 16;
constexpr int kReminderOpacity = 200;
constexpr unsigned kReminderAnimationTime = 500;
constexpr ColorRef kReminderLinkColor = MakeRgb(0, 61, 178);

// The item identifier of the e-mail link.
constexpr int ITEM_ID_MAIL = -2;

// The text format flag (DrawText's DT_NOPREFIX) that draws an ampersand as
// it is written: names and addresses are no menu captions.
constexpr unsigned kTextNoPrefix = 0x0800;

// A reminder popup's sizes at one DPI: every 96-DPI size scaled on its own.
struct ReminderPopupSizes {
    int width;
    int height;
    int personIcon;
    int closeIcon;
};
ReminderPopupSizes ReminderSizes(const PopupScale& scale);

// Fills a new popup with the reminder's lines, the e-mail link when there is
// an address, the person icon and the close button, and sets its look and
// timing, all at the scale's DPI (the icons made for it, see ReminderSizes).
// Without an age line the lines below it move up into its place. Icons that
// failed to load come as empty icons and leave their items without an image.
void FillReminderPopup(CPopupCore& popup, const ReminderTexts& texts, PopupIcon personIcon,
                       PopupIcon closeIcon, const PopupScale& scale = PopupScale());

// Lays a popup filled by FillReminderPopup out anew at another DPI (its
// monitor's DPI changed), as FillReminderPopup would fill it at that DPI:
// the same texts, the icons made for the new sizes, every rectangle, font
// and the size scaled from the 96-DPI layout, never from the old scale. It
// keeps its anchor, state, animation and opacity (see CPopupCore::Resize).
void RescaleReminderPopup(CPopupCore& popup, const ReminderTexts& texts, PopupIcon personIcon,
                          PopupIcon closeIcon, const PopupScale& scale);

// Gives a new popup of the given size the lowest place above its default
// corner that the open popups (their full rectangles) leave to it, by moving
// up past those it overlaps. There is no check against the top of the
// screen.
void PlaceReminderPopup(CPopupCore& popup, const std::vector<Rect>& openPopups, int width, int height);
