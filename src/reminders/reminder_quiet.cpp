/*
 * Holds due reminders back while the notification state asks for quiet. Offer either queues them
 * or hands them to the host, and a recheck timer polls the state until Release can empty the
 * queue. The timer runs exactly while something waits, so each change to the queue is followed by
 * SyncTimer.
 */
#include "reminders/reminder_quiet.h"

#include <algorithm>
#include <utility>

bool HoldsReminders(NotificationState state) {
    switch (state) {
    case NotificationState::Busy:
    case NotificationState::RunningD3dFullScreen:
    case NotificationState::PresentationMode:
    case NotificationState::QuietTime:
        return true;
    case NotificationState::NotPresent:
    case NotificationState::AcceptsNotifications:
    case NotificationState::App:
        return false;
    }
    return false; // a state of a later Windows: notifications go ahead
}

void CReminderQuiet::Offer(std::vector<DueReminder> due) {
    if (due.empty() && m_waiting.empty()) return;
    if (HoldsReminders(m_host.QueryNotificationState())) {
        for (auto& reminder : due)
            Wait(std::move(reminder));
        SyncTimer();
        return;
    }
    // Those that waited open before the new ones. A person in both lists reaches the host twice,
    // so OpenDueReminder has to cope with repeats.
    Release();
    for (const auto& reminder : due)
        m_host.OpenDueReminder(reminder);
}

void CReminderQuiet::OnTimer() {
    if (m_waiting.empty() || !HoldsReminders(m_host.QueryNotificationState())) Release();
}

bool CReminderQuiet::IsWaiting(const ReminderPerson& person) const {
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [&person](const DueReminder& waiting) { return waiting.person == person; });
}

void CReminderQuiet::Wait(DueReminder reminder) {
    const auto same =
        std::find_if(m_waiting.begin(), m_waiting.end(),
                     [&reminder](const DueReminder& waiting) { return waiting.person == reminder.person; });
    // A repeated person keeps the old place in the queue but takes the newer texts.
    if (same != m_waiting.end())
        *same = std::move(reminder);
    else
        m_waiting.push_back(std::move(reminder));
}

void CReminderQuiet::Release() {
    // Taken out first: opening a popup may run a check of its own.
    std::vector<DueReminder> waiting = std::exchange(m_waiting, {});
    // The queue is already empty here, so this stops the timer before any popup opens; a nested
    // Offer can then start it again.
    SyncTimer();
    for (const auto& reminder : waiting)
        m_host.OpenDueReminder(reminder);
}

void CReminderQuiet::Forget(const std::vector<bool>& gone) {
    std::vector<DueReminder> kept;
    // Flags go by queue position, and entries beyond the flags stay: with three waiting and flags
    // {true, false}, the second and third are kept.
    for (size_t i = 0; i < m_waiting.size(); ++i)
        if (i >= gone.size() || !gone[i]) kept.push_back(std::move(m_waiting[i]));
    m_waiting = std::move(kept);
    SyncTimer();
}

void CReminderQuiet::SyncTimer() {
    const bool wanted = !m_waiting.empty();
    // Acting only on a change keeps repeated offers from restarting the period.
    if (wanted == m_bTimerRunning) return;
    m_bTimerRunning = wanted;
    if (wanted)
        m_host.StartRecheckTimer(kRecheckMs);
    else
        m_host.StopRecheckTimer();
}
