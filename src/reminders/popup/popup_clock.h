#pragma once
#include <cstdint>
#include <vector>

// What a popup clock asks of the platform: one repeating timer per step
// interval, whose ticks come back as CPopupClock::OnTimer(period), and the
// time.
class PopupClockTimer {
  public:
    virtual void StartTimer(unsigned period) = 0;
    virtual void StopTimer(unsigned period) = 0;
    // Milliseconds of a clock that only runs forward.
    virtual std::uint64_t Now() const = 0;

  protected:
    ~PopupClockTimer() = default;
};

// A popup whose animation steps a clock drives.
class PopupClockClient {
  public:
    // `steps` steps of the animation timer `id` (at least one): more when
    // the program was too busy to take them in time. The client may stop
    // its timers, start others or be deleted inside the call.
    virtual void OnClockTick(unsigned id, unsigned steps) = 0;

  protected:
    ~PopupClockClient() = default;
};

// Drives the animation timers of many popups with one platform timer for
// each step interval in use, instead of one per popup: every tick steps each
// popup on that interval in the order they started. The platform timer runs
// only while some popup's animation runs.
//
// A timer's steps are counted from its first tick on, one interval each:
// when ticks come late because stepping many popups takes longer than an
// interval, a tick hands over the steps that have come due, so that an
// animation keeps its duration; a first tick that comes late, after the
// program was busy opening popups, is one step.
class CPopupClock {
  public:
    explicit CPopupClock(PopupClockTimer& timer) : m_timer(timer) {}
    CPopupClock(const CPopupClock&) = delete;
    CPopupClock& operator=(const CPopupClock&) = delete;

    // Ticks the client's timer `id` every `period` milliseconds (0 counts as
    // 1) until it is stopped. Starting a running timer again gives it the
    // new period.
    void Start(PopupClockClient& client, unsigned id, unsigned period);
    void Stop(const PopupClockClient& client, unsigned id);
    // Stops all of the client's timers: a client that goes away calls it.
    void StopAll(const PopupClockClient& client);
    bool IsRunning(const PopupClockClient& client, unsigned id) const;
    // The step intervals whose platform timers run, in order of starting.
    std::vector<unsigned> RunningPeriods() const;

    // A tick of the platform timer of `period`.
    void OnTimer(unsigned period);

  private:
    struct Entry {
        PopupClockClient* client;
        unsigned id;
        unsigned period;
        std::uint64_t serial; // tells a timer from a later one of the same client and id
        bool ticked = false;
        std::uint64_t origin = 0; // one interval before the first tick
        std::uint64_t steps = 0;  // handed over since then
    };

    // The steps of the entry that are due at `now`, counted as handed over.
    static unsigned TakeDueSteps(Entry& entry, std::uint64_t now);

    void Remove(std::vector<Entry>::iterator entry);
    bool UsesPeriod(unsigned period) const;

    PopupClockTimer& m_timer;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextSerial = 1;
};
