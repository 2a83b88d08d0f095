#include "reminders/reminder_popups_win32.h"

#include <shellapi.h>

#include <algorithm>

#include "data/list_fill_win32.h"
#include "framework/list_ctrl.h"
#include "framework/motion_setting_win32.h"
#include "framework/wide_text.h"
#include "reminders/mail_link.h"
#include "reminders/popup/popup_icon_win32.h"
#include "reminders/popup/popup_motion.h"
#include "reminders/reminder_popup.h"

static_assert(kTextNoPrefix == DT_NOPREFIX, "the reminder's lines are drawn without prefix processing");

namespace {

// Asks the shell to open what a clicked e-mail link stands for, when it may
// be opened at all. Clicks on other items do nothing.
void OpenReminderLink(const CPopupItem& item) {
    if (item.m_nID != ITEM_ID_MAIL || item.m_strCaption.empty()) return;
    const auto target = MailLinkTarget(item.m_strCaption);
    if (!target) return;
    // A failure to open the link is not reported.
    ::ShellExecuteW(nullptr, L"open", AsWide(target->c_str()), nullptr, nullptr, SW_SHOW);
}

void BringToTop(HWND popup) {
    ::SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

} // namespace

void FillReminderPopup(CPopupCore& popup, HINSTANCE module, const ReminderIcons& icons,
                       const ReminderTexts& texts, bool male) {
    FillReminderPopup(popup, texts, LoadPopupIcon(module, male ? icons.man : icons.woman, 32),
                      LoadPopupIcon(module, icons.close, 16));
    popup.m_nAnimation = AnimationFor(popup.m_nAnimation, ClientAreaAnimationOn());
}

CReminderPopups::CReminderPopups(HINSTANCE instance, const ReminderIcons& icons)
    : m_hInstance(instance), m_icons(icons) {}

CReminderPopups::~CReminderPopups() {
    while (!m_popups.empty())
        m_popups.pop_back();
}

void CReminderPopups::CheckReminders(const CListCtrl& list, int16_t notifyDays, HWND owner) {
    // The rows in the order shown, with the texts they show: the popups say
    // exactly what the list says.
    std::vector<DueReminder> due;
    const int rows = list.GetItemCount();
    for (int index = 0; index < rows; ++index) {
        const CListRow* row = RowOfItemData(list.GetItemData(index));
        if (!row || !row->m_pItem || !IsDue(row->m_texts.daysLeft, notifyDays)) continue;
        const CItem& item = *row->m_pItem;
        ReminderPerson person = ReminderPerson::Of(item);
        if (IsOpenFor(person)) continue;
        due.push_back({std::move(person), MakeReminderTexts(item, row->m_texts.age, row->m_texts.birthday),
                       item.m_bMale});
    }
    m_hOwner = owner;
    m_quiet.Offer(std::move(due));
}

void CReminderPopups::OpenDueReminder(const DueReminder& reminder) {
    // The same person twice in one list gets one popup.
    if (IsOpenFor(reminder.person)) return;
    const CPopupControl& popup = OpenReminder(reminder.texts, reminder.male, m_hOwner);
    // A popup whose window could not be made shows nothing: the next
    // check may try again.
    if (popup.GetSafeHwnd()) m_people.emplace(&popup, reminder.person);
}

bool CReminderPopups::IsOpenFor(const ReminderPerson& person) const {
    return std::any_of(m_people.begin(), m_people.end(),
                       [&person](const auto& open) { return open.second == person; });
}

CPopupControl& CReminderPopups::OpenReminder(const ReminderTexts& texts, bool male, HWND owner) {
    auto popup = std::make_unique<CPopupControl>(m_popupResources);
    FillReminderPopup(popup->Core(), m_hInstance, m_icons, texts, male);
    std::vector<Rect> occupied;
    for (const auto& open : m_popups)
        occupied.push_back(open->Core().FullRect());
    PlaceReminderPopup(popup->Core(), occupied, kReminderPopupWidth, kReminderPopupHeight);
    // Wine leaves a new window where it was made in the z-order, which can
    // be under its owner.
    if (popup->Open(owner)) BringToTop(popup->GetSafeHwnd());
    m_popups.push_back(std::move(popup));
    return *m_popups.back();
}

LRESULT CReminderPopups::OnPopupNotify(WPARAM code, LPARAM param) {
    if (code == PN_ITEM_CLICKED) {
        if (const auto* item = reinterpret_cast<const CPopupItem*>(param)) OpenReminderLink(*item);
    } else if (code == PN_STATE_CHANGED) {
        const CPopupControl* popup = CPopupControl::FromNotifyParam(param);
        if (!popup) return 1;
        // Owned windows stay above their owner on Windows. Wine raises a
        // dialog when it first looks for input after being shown, which can
        // come after its reminders opened: by the end of their fade it has.
        if (popup->Core().m_nState == PopupShowing) BringToTop(popup->GetSafeHwnd());
        // The closed popup's window is gone and it touches nothing after this
        // report, so it may be deleted here.
        if (popup->Core().m_nState == PopupClosed) {
            const auto it = std::find_if(m_popups.begin(), m_popups.end(),
                                         [popup](const auto& open) { return open.get() == popup; });
            if (it != m_popups.end()) {
                m_people.erase(popup);
                m_popups.erase(it);
            }
        }
    }
    return 1;
}
