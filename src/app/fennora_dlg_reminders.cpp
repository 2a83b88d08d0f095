#include "app/fennora_dlg.h"

#include <algorithm>

#include "framework/wide_text.h"
#include "framework/win_app.h"
#include "reminders/reminder_popup_win32.h"
#include "reminders/reminder_rule.h"

namespace {
constexpr int kColumnBirthday = 1;
constexpr int kColumnDaysLeft = 2;
constexpr int kColumnAge = 3;
} // namespace

void CFennoraDlg::CheckReminders() {
    // The lead-time box can lose the focus while the window is being
    // destroyed, after the records are gone.
    if (!m_pItems) return;
    // The rows in the order shown, with the texts they show: the popups say
    // exactly what the list says.
    const int rows = m_listCtrl.GetItemCount();
    for (int row = 0; row < rows; ++row) {
        const auto* item = reinterpret_cast<const CItem*>(m_listCtrl.GetItemData(row));
        if (!item) continue;
        if (!IsDue(ToU16(m_listCtrl.GetItemText(row, kColumnDaysLeft)), m_nNotifyDays)) continue;
        const ReminderTexts texts = MakeReminderTexts(*item, ToU16(m_listCtrl.GetItemText(row, kColumnAge)),
                                                      ToU16(m_listCtrl.GetItemText(row, kColumnBirthday)));

        auto popup = std::make_unique<CPopupControl>(m_popupResources);
        m_pCurrentPopup = popup.get();
        m_pCurrentPopup->ClearItems();
        FillReminderPopup(*m_pCurrentPopup, CWinApp::Current()->m_hInstance, texts.headline, texts.ageLine,
                          texts.dateLine, texts.email, ReminderPersonIcon(item->m_bMale));
        PlaceReminderPopup(*m_pCurrentPopup, m_popups, kReminderPopupWidth, kReminderPopupHeight);
        // Kept even when its window cannot be made: it then holds its place.
        m_pCurrentPopup->Open(this);
        m_popups.push_back(std::move(popup));
    }
}

LRESULT CFennoraDlg::OnPopupNotify(WPARAM code, LPARAM param) {
    // The closed popup's window is gone and it touches nothing after this
    // report, so it may be deleted here.
    if (CPopupControl* closed = HandleReminderPopupNotify(code, param)) {
        m_pCurrentPopup = nullptr;
        const auto it = std::find_if(m_popups.begin(), m_popups.end(),
                                     [closed](const auto& popup) { return popup.get() == closed; });
        if (it != m_popups.end()) m_popups.erase(it);
    }
    return 1;
}
