#pragma once
#include <cstddef>
#include <vector>

#include "reminders/reminder_person.h"
#include "reminders/reminder_rule.h"

// What Windows says about notifications now: the values of
// SHQueryUserNotificationState.
enum class NotificationState {
    NotPresent = 1,           // screen saver, locked, another user's session
    Busy = 2,                 // a full-screen application
    RunningD3dFullScreen = 3, // a full-screen game
    PresentationMode = 4,     // the user turned presentation mode on
    AcceptsNotifications = 5,
    QuietTime = 6, // the first hour after a new installation
    App = 7,       // a store app in front
};

// Whether reminders wait in that state: while the user presents, plays or
// works in full screen, and in quiet time. A user who is away or in a store
// app gets them at once: the popups stay until closed, so they are seen
// on return and nothing is gained by waiting.
bool HoldsReminders(NotificationState state);

// One reminder to open: whom it is for and what it says.
struct DueReminder {
    ReminderPerson person;
    ReminderTexts texts;
    bool male = true;
};

// What the hold-back asks of the program.
class ReminderQuietHost {
  public:
    virtual NotificationState QueryNotificationState() = 0;
    virtual void OpenDueReminder(const DueReminder& reminder) = 0;
    // One repeating timer that calls CReminderQuiet::OnTimer.
    virtual void StartRecheckTimer(unsigned periodMs) = 0;
    virtual void StopRecheckTimer() = 0;

  protected:
    ~ReminderQuietHost() = default;
};

// Holds reminders back while Windows asks for quiet and opens them once it
// no longer does. The state is asked again once a minute while something
// waits; nothing runs while nothing waits.
class CReminderQuiet {
  public:
    static constexpr unsigned kRecheckMs = 60 * 1000;

    explicit CReminderQuiet(ReminderQuietHost& host) : m_host(host) {}
    CReminderQuiet(const CReminderQuiet&) = delete;
    CReminderQuiet& operator=(const CReminderQuiet&) = delete;

    // The reminders a check found due, in order. Opens them, after those
    // that waited, unless Windows asks for quiet: then they wait too. A
    // person waits once, with the latest texts. Asks Windows only when
    // something is or would be waiting.
    void Offer(std::vector<DueReminder> due);
    // The recheck timer's tick.
    void OnTimer();
    // Drops the waiting reminders whose entry in gone (one per Waiting()
    // entry, in order) is true; the timer stops when nothing waits any more.
    void Forget(const std::vector<bool>& gone);

    bool IsWaiting(const ReminderPerson& person) const;
    const std::vector<DueReminder>& Waiting() const { return m_waiting; }
    bool TimerRunning() const { return m_bTimerRunning; }

  private:
    void Wait(DueReminder reminder);
    // Opens what waits, in order, and stops the timer.
    void Release();
    void SyncTimer();

    ReminderQuietHost& m_host;
    std::vector<DueReminder> m_waiting;
    bool m_bTimerRunning = false;
};
