/*
 * Ties the reminder popup to Win32: it loads the icons from the module's resources, passes clicked
 * mail links to the shell and tells the owner which popup has closed.
 */
#include "reminders/reminder_popup_win32.h"

#include <shellapi.h>

#include "reminders/mail_link.h"
#include "reminders/popup/popup_icon_win32.h"

void FillReminderPopup(CPopupControl& popup, HINSTANCE module, const std::u16string& headline,
                       const std::u16string& ageLine, const std::u16string& dateLine,
                       const std::u16string& email, int iconId, int width, int height) {
    FillReminderPopup(popup, headline, ageLine, dateLine, email, LoadPopupIcon(module, iconId, 32),
                      LoadPopupIcon(module, kReminderCloseIcon, 16), width, height);
}

void OpenReminderLink(const CPopupItem& item) {
    if (item.m_nID != ITEM_ID_MAIL || item.m_strCaption.empty()) return;
    const auto target = MailLinkTarget(item.m_strCaption);
    // The shell opens whatever string it is given, so it gets only what MailLinkTarget returned,
    // never the caption itself.
    if (!target) return;
    // A failure to open the link is not reported.
    ::ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(target->c_str()), nullptr, nullptr,
                    SW_SHOW);
}

CPopupControl* HandleReminderPopupNotify(WPARAM code, LPARAM param) {
    if (code == PN_ITEM_CLICKED) {
        if (const auto* item = reinterpret_cast<const CPopupItem*>(param)) OpenReminderLink(*item);
        return nullptr;
    }
    if (code == PN_STATE_CHANGED) {
        CPopupControl* popup = CPopupControl::FromNotifyParam(param);
        // Other state changes fall through to null, so the caller deletes a popup only once it is
        // closed.
        if (popup && popup->m_nState == PopupClosed) return popup;
    }
    return nullptr;
}
