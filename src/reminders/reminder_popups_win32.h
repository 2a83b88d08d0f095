#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/people.h"
#include "reminders/popup/popup_control_win32.h"
#include "reminders/popup/popup_resources_win32.h"
#include "reminders/reminder_person.h"
#include "reminders/reminder_quiet.h"
#include "reminders/reminder_quiet_win32.h"
#include "reminders/reminder_rule.h"

// Icon resources of a reminder popup: the person icons (32 x 32 at 96 DPI)
// and the close cross (16 x 16), each with images made for other sizes.
struct ReminderIcons {
    int man;
    int woman;
    int close;
};

// Fills a new popup with the reminder's texts, the icon of a man or a woman
// and the close button at the scale's DPI, the icons loaded at their sizes
// for it from `module`'s resources.
void FillReminderPopup(CPopupCore& popup, HINSTANCE module, const ReminderIcons& icons,
                       const ReminderTexts& texts, bool male, const PopupScale& scale = PopupScale());

// Lays a popup filled by FillReminderPopup out anew at another DPI, its
// icons loaded for the new sizes (see RescaleReminderPopup).
void RescaleReminderPopup(CPopupCore& popup, HINSTANCE module, const ReminderIcons& icons,
                          const ReminderTexts& texts, bool male, const PopupScale& scale);

// The scale of popups standing in the corner of `workArea`: the DPI of the
// monitor there.
PopupScale ScaleAtCorner(const Rect& workArea);

// The program's reminders: one popup for each person due, stacked above the
// corner of the work area, kept while it is open. The owner window hands
// its WM_POPUP_NOTIFY messages to OnPopupNotify. While Windows asks for
// quiet (a presentation, a full-screen program) the popups wait and open
// once it is over.
class CReminderPopups : private ReminderQuietHost {
  public:
    // The icons come from `instance`'s resources.
    CReminderPopups(HINSTANCE instance, const ReminderIcons& icons);
    CReminderPopups(const CReminderPopups&) = delete;
    CReminderPopups& operator=(const CReminderPopups&) = delete;
    // Deletes the popups still open, the last one first, without reports.
    ~CReminderPopups();

    // Where the notification state comes from; ShellNotificationState
    // unless told otherwise.
    void SetNotificationStateSource(std::function<NotificationState()> source) {
        m_notificationState = std::move(source);
    }

    // For every row of `people` whose Days Left text is due within
    // `notifyDays`, in the order shown, opens a popup with the row's texts,
    // owned by `owner`, unless that person's popup from an earlier check is
    // still open or waits. Popups already open stay.
    void CheckReminders(const CPeople& people, int16_t notifyDays, HWND owner);
    // Closes, without a report, the popups of people that `people` no longer
    // has (see RemindersOfPeopleGone), and forgets their waiting reminders,
    // so that no popup shows what the list does not; the next check opens
    // the popups of changed people anew.
    void CloseRemindersOfPeopleGone(const CPeople& people);
    // Creates, fills, places and opens one popup above every other window
    // and keeps it, even when its window cannot be made: it then holds its
    // place.
    CPopupControl& OpenReminder(const ReminderTexts& texts, bool male, HWND owner);
    // The work area or the display has changed (taskbar moved or resized, a
    // monitor added or removed, display scaling changed): the popups
    // standing take the DPI of the monitor at the new bottom-right corner
    // and move along with that corner, in the order they stand (see
    // RescaleColumn).
    void OnWorkAreaChanged();
    // A popup's window shows at `dpi` now: its monitor's DPI changed. Every
    // popup standing, all in the one column on that monitor, is laid out
    // at that DPI, and the column anew above the corner of the work area,
    // in its order, one new height apart.
    void OnDpiChanged(int dpi);
    // WM_POPUP_NOTIFY: a click on an e-mail link opens what it stands for
    // (see MailLinkTarget); a popup that reports it has faded in goes on top
    // of the z-order again; a popup that reports it is closed is taken out
    // and deleted; one that reports a new DPI leads to OnDpiChanged.
    // Returns 1.
    LRESULT OnPopupNotify(WPARAM code, LPARAM param);

    const std::vector<std::unique_ptr<CPopupControl>>& Popups() const { return m_popups; }
    // The reminders waiting for the quiet to end, and their recheck timer.
    const CReminderQuiet& Quiet() const { return m_quiet; }
    HWND RecheckTimerWindow() const { return m_recheckTimer.GetSafeHwnd(); }

  private:
    // What a popup shows, to lay it out again at another DPI.
    struct Shown {
        ReminderTexts texts;
        bool male;
    };

    bool IsOpenFor(const ReminderPerson& person) const;
    // Takes a popup out of every list; the popup goes with it.
    void Forget(const CPopupControl* popup);
    // Lays every popup standing out at `scale` and the column above
    // `corner`. A change of DPI that arrives while it moves the windows
    // (a popup moved onto another monitor) is taken up after it.
    void LayOutColumn(const PopupScale& scale, Point corner);

    // What the hold-back asks of us.
    NotificationState QueryNotificationState() override { return m_notificationState(); }
    void OpenDueReminder(const DueReminder& reminder) override;
    void StartRecheckTimer(unsigned periodMs) override { m_recheckTimer.Start(periodMs); }
    void StopRecheckTimer() override { m_recheckTimer.Stop(); }

    HINSTANCE m_hInstance;
    ReminderIcons m_icons;
    // Colours and drawing helpers the popups share; outlives them.
    CPopupResources m_popupResources;
    // The open reminders in order of creation.
    std::vector<std::unique_ptr<CPopupControl>> m_popups;
    // The corner the popups stand above, as of the last popup opened or
    // the last change of the work area.
    Point m_corner{};
    // Whom the popups the check opened are for, until they close.
    std::map<const CPopupControl*, ReminderPerson> m_people;
    // What each open popup shows.
    std::map<const CPopupControl*, Shown> m_shown;
    bool m_bLayingOut = false;
    // A DPI reported while the column was laid out; 0 for none.
    int m_nPendingDpi = 0;
    std::function<NotificationState()> m_notificationState = ShellNotificationState;
    // The owner the last check named, for the reminders that waited.
    HWND m_hOwner = nullptr;
    CReminderQuiet m_quiet{*this};
    CRecheckTimer m_recheckTimer{[this] { m_quiet.OnTimer(); }};
};
