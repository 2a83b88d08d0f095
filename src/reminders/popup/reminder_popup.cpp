#include "reminders/popup/reminder_popup.h"

#include <utility>

#include "reminders/popup/popup_themes.h"

// The text lines start 13 pixels apart with taller, overlapping rectangles:
// as the last appended item is hit first, each line is hit in its own band.
void FillReminderPopup(CPopupCore& popup, const std::u16string& headline, const std::u16string& ageLine,
                       const std::u16string& dateLine, const std::u16string& email, PopupIcon personIcon,
                       PopupIcon closeIcon, int width, int height) {
    CPopupItem* item = popup.AppendItem(std::make_unique<CPopupItem>(PopupRect{46, 16, 270, 41}, headline));
    item->m_bBold = true;
    item->Invalidate();
    item->m_bHyperLink = false;

    item = popup.AppendItem(std::make_unique<CPopupItem>(PopupRect{46, 29, 270, 54}, ageLine));
    item->m_bHyperLink = false;

    item = popup.AppendItem(std::make_unique<CPopupItem>(PopupRect{46, 42, 270, 92}, dateLine));
    item->m_bHyperLink = false;

    if (!email.empty()) {
        item = popup.AppendItem(std::make_unique<CPopupItem>(PopupRect{46, 55, 270, 130}, email));
        item->m_bHyperLink = true;
        item->m_clrText = kReminderLinkColor;
        item->Invalidate();
        item->m_nID = ITEM_ID_MAIL;
    }

    item = popup.AppendItem(std::make_unique<CPopupItem>(PopupRect{7, 19, 19, 31}));
    item->AttachIcon(std::move(personIcon), 1); // a failed load leaves the place empty
    item->m_bButton = false;

    item = popup.AppendItem(std::make_unique<CPopupItem>(PopupRect{308, 14, 324, 30}));
    item->AttachIcon(std::move(closeIcon), 1); // without an image the button face still shows
    item->m_bButton = true;
    item->m_nID = ITEM_ID_CLOSE;

    popup.SelectTheme(ThemeGradient);
    popup.Repaint();

    popup.m_nAnimation = AnimateFade;
    popup.m_uDisplayTime = 0;
    popup.m_uAnimationTime = kReminderAnimationTime;
    popup.m_nOpacity = kReminderOpacity;
    popup.m_nWidth = width;
    popup.m_nHeight = height;
}
