/*
 * Joins the non-empty captions; a space goes in only once there is text, so "a", "", "b" give "a
 * b".
 */
#include "reminders/popup/popup_text.h"

#include "reminders/popup/popup_core.h"

std::u16string PopupMessageText(const CPopupCore& popup) {
    std::u16string text;
    for (const auto& item : popup.m_arrItems) {
        if (item->m_strCaption.empty()) continue;
        if (!text.empty()) text += u' ';
        text += item->m_strCaption;
    }
    return text;
}
