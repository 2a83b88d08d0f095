#include "reminders/reminder_popup.h"

#include <utility>

#include "reminders/popup/popup_stacking.h"
#include "reminders/popup/popup_themes.h"

namespace {

constexpr int kLineSpacing = 13;

// Appends a line of text, drawn as written; its bounds at 96 DPI.
CPopupItem* AppendLine(CPopupCore& popup, const PopupScale& scale, const Rect& bounds,
                       const std::u16string& text) {
    CPopupItem* item = popup.AppendItem(std::make_unique<CPopupItem>(scale.Px(bounds), text));
    item->m_nFormat |= kTextNoPrefix;
    item->m_bHyperLink = false;
    return item;
}

// The items and the look of a reminder at the scale's DPI. The text lines
// start 13 pixels apart with taller, overlapping rectangles: as the last
// appended item is hit first, each line is hit in its own band. Every
// rectangle is laid out at 96 DPI and then scaled edge by edge.
void LayOutReminder(CPopupCore& popup, const ReminderTexts& texts, PopupIcon personIcon, PopupIcon closeIcon,
                    const PopupScale& scale) {
    popup.SetScale(scale);
    CPopupItem* item = AppendLine(popup, scale, {46, 16, 270, 41}, texts.headline);
    item->m_bBold = true;

    // Without an age line, the lines below it take its place.
    int up = kLineSpacing;
    if (!texts.ageLine.empty()) {
        AppendLine(popup, scale, {46, 29, 270, 54}, texts.ageLine);
        up = 0;
    }
    AppendLine(popup, scale, Rect{46, 42, 270, 92}.Offset(0, -up), texts.dateLine);

    if (!texts.email.empty()) {
        item = AppendLine(popup, scale, Rect{46, 55, 270, 130}.Offset(0, -up), texts.email);
        item->m_bHyperLink = true;
        item->m_clrText = kReminderLinkColor;
        item->m_nID = ITEM_ID_MAIL;
    }

    item = popup.AppendItem(std::make_unique<CPopupItem>(scale.Px(Rect{7, 19, 19, 31})));
    popup.AttachIcon(*item, std::move(personIcon), 1); // a failed load leaves the place empty
    item->m_bButton = false;

    item = popup.AppendItem(std::make_unique<CPopupItem>(scale.Px(Rect{308, 14, 324, 30})));
    popup.AttachIcon(*item, std::move(closeIcon), 1); // without an image the button face still shows
    item->m_bButton = true;
    item->m_nID = ITEM_ID_CLOSE;

    popup.SelectTheme(ThemeGradient);
    popup.Repaint();
}

} // namespace

ReminderPopupSizes ReminderSizes(const PopupScale& scale) {
    return {scale.Px(kReminderPopupWidth), scale.Px(kReminderPopupHeight), scale.Px(kReminderPersonIconSize),
            scale.Px(kReminderCloseIconSize)};
}

void FillReminderPopup(CPopupCore& popup, const ReminderTexts& texts, PopupIcon personIcon,
                       PopupIcon closeIcon, const PopupScale& scale) {
    LayOutReminder(popup, texts, std::move(personIcon), std::move(closeIcon), scale);
    popup.m_nAnimation = AnimateFade;
    popup.m_uDisplayTime = 0;
    popup.m_uAnimationTime = kReminderAnimationTime;
    popup.m_nOpacity = kReminderOpacity;
    const ReminderPopupSizes sizes = ReminderSizes(scale);
    popup.m_nWidth = sizes.width;
    popup.m_nHeight = sizes.height;
}

void RescaleReminderPopup(CPopupCore& popup, const ReminderTexts& texts, PopupIcon personIcon,
                          PopupIcon closeIcon, const PopupScale& scale) {
    popup.ClearItems();
    // The old images go with their items: a failed load leaves a place
    // empty rather than showing an image of the old size.
    popup.m_pImageManager->Clear();
    LayOutReminder(popup, texts, std::move(personIcon), std::move(closeIcon), scale);
    const ReminderPopupSizes sizes = ReminderSizes(scale);
    popup.Resize(sizes.width, sizes.height);
}

void PlaceReminderPopup(CPopupCore& popup, const std::vector<Rect>& openPopups, int width, int height) {
    const int x = popup.m_nAnchorX;
    const int y = popup.m_nAnchorY;
    const Rect placed = StackAbove({x - width, y - height, x, y}, openPopups);
    popup.m_nAnchorY = placed.bottom;
}
