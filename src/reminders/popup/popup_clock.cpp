#include "reminders/popup/popup_clock.h"

#include <algorithm>

void CPopupClock::Start(PopupClockClient& client, unsigned id, unsigned period) {
    period = std::max(period, 1u);
    const auto running = std::find_if(m_entries.begin(), m_entries.end(),
                                      [&](const Entry& e) { return e.client == &client && e.id == id; });
    if (running != m_entries.end()) {
        if (running->period == period) return;
        Remove(running);
    }
    const bool newPeriod = !UsesPeriod(period);
    m_entries.push_back({&client, id, period, m_nextSerial++});
    if (newPeriod) m_timer.StartTimer(period);
}

void CPopupClock::Stop(const PopupClockClient& client, unsigned id) {
    const auto running = std::find_if(m_entries.begin(), m_entries.end(),
                                      [&](const Entry& e) { return e.client == &client && e.id == id; });
    if (running != m_entries.end()) Remove(running);
}

void CPopupClock::StopAll(const PopupClockClient& client) {
    for (auto it = m_entries.begin(); it != m_entries.end();)
        if (it->client == &client) {
            const auto index = it - m_entries.begin();
            Remove(it);
            it = m_entries.begin() + index;
        } else {
            ++it;
        }
}

bool CPopupClock::IsRunning(const PopupClockClient& client, unsigned id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.client == &client && e.id == id; });
}

std::vector<unsigned> CPopupClock::RunningPeriods() const {
    std::vector<unsigned> periods;
    for (const Entry& e : m_entries)
        if (std::find(periods.begin(), periods.end(), e.period) == periods.end()) periods.push_back(e.period);
    return periods;
}

void CPopupClock::OnTimer(unsigned period) {
    // The clients step in turn from a list of serials: a step may stop,
    // start or delete timers and clients. A timer stopped before its turn
    // does not step, and one started during the tick waits for the next.
    const std::uint64_t now = m_timer.Now();
    std::vector<std::uint64_t> due;
    for (const Entry& e : m_entries)
        if (e.period == period) due.push_back(e.serial);
    for (const std::uint64_t serial : due) {
        const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&](const Entry& e) { return e.serial == serial; });
        if (entry == m_entries.end()) continue;
        const unsigned steps = TakeDueSteps(*entry, now);
        entry->client->OnClockTick(entry->id, steps);
    }
}

unsigned CPopupClock::TakeDueSteps(Entry& entry, std::uint64_t now) {
    if (!entry.ticked) {
        entry.ticked = true;
        entry.origin = now - std::min<std::uint64_t>(now, entry.period);
    }
    // Rounded to the nearest step, so that a tick a little early or late
    // against the clock neither skips a frame nor waits one out.
    const std::uint64_t due = (now - entry.origin + entry.period / 2) / entry.period;
    const std::uint64_t steps = due > entry.steps ? due - entry.steps : 1;
    entry.steps += steps;
    return static_cast<unsigned>(std::min<std::uint64_t>(steps, 0xFFFFFFFFu));
}

void CPopupClock::Remove(std::vector<Entry>::iterator entry) {
    const unsigned period = entry->period;
    m_entries.erase(entry);
    if (!UsesPeriod(period)) m_timer.StopTimer(period);
}

bool CPopupClock::UsesPeriod(unsigned period) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.period == period; });
}
