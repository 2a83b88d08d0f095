#include "reminders/reminder_popups_win32.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "framework/dpi_win32.h"
#include "framework/motion_setting_win32.h"
#include "framework/wide_text.h"
#include "reminders/mail_link.h"
#include "reminders/popup/popup_icon_win32.h"
#include "reminders/popup/popup_motion.h"
#include "reminders/popup/popup_stacking.h"
#include "reminders/reminder_follow_up.h"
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
                       const ReminderTexts& texts, bool male, const PopupScale& scale) {
    const ReminderPopupSizes sizes = ReminderSizes(scale);
    FillReminderPopup(popup, texts, LoadPopupIcon(module, male ? icons.man : icons.woman, sizes.personIcon),
                      LoadPopupIcon(module, icons.close, sizes.closeIcon), scale);
    popup.m_nAnimation = AnimationFor(popup.m_nAnimation, ClientAreaAnimationOn());
}

void RescaleReminderPopup(CPopupCore& popup, HINSTANCE module, const ReminderIcons& icons,
                          const ReminderTexts& texts, bool male, const PopupScale& scale) {
    const ReminderPopupSizes sizes = ReminderSizes(scale);
    RescaleReminderPopup(popup, texts,
                         LoadPopupIcon(module, male ? icons.man : icons.woman, sizes.personIcon),
                         LoadPopupIcon(module, icons.close, sizes.closeIcon), scale);
}

PopupScale ScaleAtCorner(const Rect& workArea) {
    return PopupScale(DpiAtPoint(POINT{workArea.right - 1, workArea.bottom - 1}));
}

CReminderPopups::CReminderPopups(HINSTANCE instance, const ReminderIcons& icons)
    : m_hInstance(instance), m_icons(icons) {}

CReminderPopups::~CReminderPopups() {
    while (!m_popups.empty())
        m_popups.pop_back();
}

void CReminderPopups::CheckReminders(const CPeople& people, int16_t notifyDays, HWND owner) {
    // The rows in the order shown, with the texts they show: the popups say
    // exactly what the list says.
    std::vector<DueReminder> due;
    for (size_t index = 0; index < people.Size(); ++index) {
        const CPerson& row = people.Row(index);
        if (!IsDue(row.m_texts.daysLeft, notifyDays)) continue;
        const CItem& item = row.m_item;
        ReminderPerson person = ReminderPerson::Of(item);
        if (IsOpenFor(person)) continue;
        due.push_back({std::move(person), MakeReminderTexts(item, row.m_texts.age, row.m_texts.birthday),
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

void CReminderPopups::CloseRemindersOfPeopleGone(const CPeople& people) {
    std::vector<const CPopupControl*> popups;
    std::vector<ReminderPerson> persons;
    for (const auto& [popup, person] : m_people) {
        popups.push_back(popup);
        persons.push_back(person);
    }
    const std::vector<bool> gone = RemindersOfPeopleGone(persons, people);
    for (size_t i = 0; i < popups.size(); ++i) {
        // Deleted without a report: the popup's window goes with it.
        if (gone[i]) Forget(popups[i]);
    }
    // A reminder still waiting for quiet to end would show what the list no
    // longer has: it goes too, and the next check offers the changed person
    // anew.
    std::vector<ReminderPerson> waiting;
    for (const DueReminder& reminder : m_quiet.Waiting())
        waiting.push_back(reminder.person);
    m_quiet.Forget(RemindersOfPeopleGone(waiting, people));
}

void CReminderPopups::Forget(const CPopupControl* popup) {
    m_people.erase(popup);
    m_shown.erase(popup);
    const auto open =
        std::find_if(m_popups.begin(), m_popups.end(), [popup](const auto& p) { return p.get() == popup; });
    if (open != m_popups.end()) m_popups.erase(open);
}

bool CReminderPopups::IsOpenFor(const ReminderPerson& person) const {
    return std::any_of(m_people.begin(), m_people.end(),
                       [&person](const auto& open) { return open.second == person; });
}

CPopupControl& CReminderPopups::OpenReminder(const ReminderTexts& texts, bool male, HWND owner) {
    auto popup = std::make_unique<CPopupControl>(m_popupResources);
    // The popup stands in the corner of the work area it has just read.
    m_corner = {popup->Core().m_nAnchorX, popup->Core().m_nAnchorY};
    const PopupScale scale = ScaleAtCorner({m_corner.x, m_corner.y, m_corner.x, m_corner.y});
    FillReminderPopup(popup->Core(), m_hInstance, m_icons, texts, male, scale);
    std::vector<Rect> occupied;
    for (const auto& open : m_popups)
        occupied.push_back(open->Core().FullRect());
    const ReminderPopupSizes sizes = ReminderSizes(scale);
    PlaceReminderPopup(popup->Core(), occupied, sizes.width, sizes.height);
    // Wine leaves a new window where it was made in the z-order, which can
    // be under its owner.
    if (popup->Open(owner)) BringToTop(popup->GetSafeHwnd());
    m_shown.emplace(popup.get(), Shown{texts, male});
    m_popups.push_back(std::move(popup));
    return *m_popups.back();
}

void CReminderPopups::OnWorkAreaChanged() {
    // Moving the popups sends nothing that comes back here.
    if (m_bLayingOut) return;
    const Rect work = ReadWorkArea();
    LayOutColumn(ScaleAtCorner(work), {work.right, work.bottom});
}

void CReminderPopups::OnDpiChanged(int dpi) {
    if (dpi <= 0) return;
    if (m_bLayingOut) {
        m_nPendingDpi = dpi;
        return;
    }
    const Rect work = ReadWorkArea();
    LayOutColumn(PopupScale(dpi), {work.right, work.bottom});
}

void CReminderPopups::LayOutColumn(const PopupScale& scale, Point corner) {
    m_bLayingOut = true;
    PopupScale target = scale;
    for (;;) {
        bool changed = corner.x != m_corner.x || corner.y != m_corner.y;
        std::vector<Rect> standing;
        std::vector<PopupSize> sizes;
        for (const auto& popup : m_popups) {
            CPopupCore& core = popup->Core();
            standing.push_back(core.FullRect());
            const auto shown = m_shown.find(popup.get());
            if (core.Scale() != target && shown != m_shown.end()) {
                RescaleReminderPopup(core, m_hInstance, m_icons, shown->second.texts, shown->second.male,
                                     target);
                changed = true;
            }
            sizes.push_back({core.m_nWidth, core.m_nHeight});
        }
        if (changed) {
            const std::vector<Rect> placed = RescaleColumn(standing, sizes, m_corner, corner);
            m_corner = corner;
            for (size_t i = 0; i < m_popups.size(); ++i)
                m_popups[i]->Core().MoveAnchor(placed[i].right, placed[i].bottom);
        }
        // A window moved onto a monitor of another DPI hears of it while it
        // moves: that DPI is taken up now.
        const int pending = std::exchange(m_nPendingDpi, 0);
        if (pending == 0 || pending == target.Dpi()) break;
        target = PopupScale(pending);
    }
    m_bLayingOut = false;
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
        if (popup->Core().m_nState == PopupClosed) Forget(popup);
    } else if (code == PN_DPI_CHANGED) {
        if (const CPopupControl* popup = CPopupControl::FromNotifyParam(param))
            OnDpiChanged(popup->WindowDpi());
    }
    return 1;
}
