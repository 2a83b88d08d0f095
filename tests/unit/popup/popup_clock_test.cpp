/*
 * Tests the clock that lets many popups share the platform's timers, one per step interval. The
 * tests play the platform: they move the fake time forward and call OnTimer, and the clock calls
 * back the clients whose timers have that interval. Clients write to one shared log, so the tests
 * see the order of steps between clients as well as their number. The last part puts popup cores
 * behind the clock and runs fifty fades to the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "popup_fakes.h"
#include "reminders/popup/popup_clock.h"
#include "reminders/popup/popup_core.h"

namespace {

// The platform's timers as the clock starts and stops them.
class FakeClockTimer : public PopupClockTimer {
  public:
    void StartTimer(unsigned period) override { log.push_back("start " + std::to_string(period)); }
    void StopTimer(unsigned period) override { log.push_back("stop " + std::to_string(period)); }
    std::uint64_t Now() const override { return now; }
    std::vector<std::string> log;
    std::uint64_t now = 1000;
};

// A client that writes its ticks down and runs a step of the test's.
class Client : public PopupClockClient {
  public:
    Client(std::vector<std::string>& ticks, std::string name) : m_ticks(ticks), m_name(std::move(name)) {}
    // Writes "name:id", and "xN" for N steps at once.
    void OnClockTick(unsigned id, unsigned steps) override {
        m_ticks.push_back(m_name + ":" + std::to_string(id) + (steps > 1 ? "x" + std::to_string(steps) : ""));
        // The tick is written before the callback runs, so a client that stops its own timer still
        // shows the step.
        if (onTick) onTick(id);
    }
    std::function<void(unsigned)> onTick;

  private:
    std::vector<std::string>& m_ticks;
    std::string m_name;
};

using Log = std::vector<std::string>;
using Periods = std::vector<unsigned>;

// Members are public because the table rows reach them through a PopupClockTest reference. The
// order of declaration matters too: the clock is built on timer and the clients on ticks.
class PopupClockTest : public ::testing::Test {
  public:
    // A tick of the platform timer of `period`, `period` milliseconds after
    // the last one.
    void Tick(unsigned period = 16) {
        // Time must move before OnTimer, since the steps that are due depend on Now.
        timer.now += period;
        clock.OnTimer(period);
    }

    FakeClockTimer timer;
    CPopupClock clock{timer};
    Log ticks;
    Client a{ticks, "a"}, b{ticks, "b"}, c{ticks, "c"};
};

TEST_F(PopupClockTest, OnePlatformTimerPerStepIntervalAndOnlyWhileSomethingRuns) {
    clock.Start(a, EXPAND_TIMER, 16);
    clock.Start(b, EXPAND_TIMER, 16);
    clock.Start(c, COLLAPSE_TIMER, 16);
    clock.Start(a, COLLAPSE_TIMER, 30);
    // Three timers share the 16 ms one, so four starts reach the platform as two.
    EXPECT_EQ(timer.log, (Log{"start 16", "start 30"}));
    EXPECT_EQ(clock.RunningPeriods(), (Periods{16, 30}));
    clock.Stop(a, EXPAND_TIMER);
    clock.Stop(b, EXPAND_TIMER);
    clock.Stop(b, EXPAND_TIMER); // not running any more: nothing happens
    // c still runs at 16 ms, so its platform timer stays.
    EXPECT_EQ(timer.log.size(), 2u);
    clock.Stop(c, COLLAPSE_TIMER);
    clock.StopAll(a);
    EXPECT_EQ(timer.log, (Log{"start 16", "start 30", "stop 16", "stop 30"}));
    EXPECT_TRUE(clock.RunningPeriods().empty());
}

TEST_F(PopupClockTest, StartingARunningTimerAgainKeepsOrChangesItsPeriod) {
    clock.Start(a, EXPAND_TIMER, 16);
    clock.Start(a, EXPAND_TIMER, 16);
    EXPECT_EQ(timer.log, (Log{"start 16"}));
    clock.Start(a, EXPAND_TIMER, 20);
    EXPECT_EQ(timer.log, (Log{"start 16", "stop 16", "start 20"}));
    EXPECT_TRUE(clock.IsRunning(a, EXPAND_TIMER));
    EXPECT_FALSE(clock.IsRunning(a, COLLAPSE_TIMER));
    EXPECT_FALSE(clock.IsRunning(b, EXPAND_TIMER));
    // A zero interval counts as 1 ms, as the popup's step count takes it.
    clock.Start(b, EXPAND_TIMER, 0);
    EXPECT_EQ(clock.RunningPeriods(), (Periods{20, 1}));
}

TEST_F(PopupClockTest, ATickStepsTheClientsOfItsIntervalInTheOrderTheyStarted) {
    clock.Start(b, EXPAND_TIMER, 16);
    clock.Start(a, EXPAND_TIMER, 16);
    clock.Start(c, EXPAND_TIMER, 30);
    clock.Start(a, COLLAPSE_TIMER, 16);
    Tick(16);
    // EXPAND_TIMER is 296 and COLLAPSE_TIMER 297. a's second timer has a turn of its own, after
    // those started before it, and c waits for the 30 ms tick.
    EXPECT_EQ(ticks, (Log{"b:296", "a:296", "a:297"}));
    ticks.clear();
    Tick(30);
    Tick(99); // no timer of that interval
    EXPECT_EQ(ticks, (Log{"c:296"}));
}

TEST_F(PopupClockTest, ClientsMayStopStartAndGoAwayDuringATick) {
    struct Row {
        const char* name;
        std::function<void(PopupClockTest&)> onFirstTick; // run by a's first step
        Log first, second;                                // steps of two ticks
    } rows[] = {
        {"a stops itself",
         [](PopupClockTest& t) { t.clock.Stop(t.a, EXPAND_TIMER); },
         {"a:296", "b:296", "c:296"},
         {"b:296", "c:296"}},
        {"a stops c before its turn",
         [](PopupClockTest& t) { t.clock.Stop(t.c, EXPAND_TIMER); },
         {"a:296", "b:296"},
         {"a:296", "b:296"}},
        {"a's client goes away: every timer of it stops",
         [](PopupClockTest& t) {
             // a's step is already under way and logged; b loses its turn, and c alone goes on.
             t.clock.StopAll(t.a);
             t.clock.StopAll(t.b);
         },
         {"a:296", "c:296"},
         {"c:296"}},
        {"a timer started during a tick waits for the next",
         [](PopupClockTest& t) { t.clock.Start(t.a, COLLAPSE_TIMER, 16); },
         {"a:296", "b:296", "c:296"},
         {"a:296", "b:296", "c:296", "a:297"}},
        {"stopped and started again: a new timer, last in turn",
         [](PopupClockTest& t) {
             // The new timer keeps neither b's place nor its turn in this tick: b is missing from
             // the first list and last in the second.
             t.clock.Stop(t.b, EXPAND_TIMER);
             t.clock.Start(t.b, EXPAND_TIMER, 16);
         },
         {"a:296", "c:296"},
         {"a:296", "c:296", "b:296"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (Client* client : {&a, &b, &c}) {
            // Clears what the last row left and starts again in the order a, b, c, which the
            // expected lists rely on.
            clock.StopAll(*client);
            clock.Start(*client, EXPAND_TIMER, 16);
        }
        bool first = true;
        // a may be stepped again in the second tick, so first keeps the row's action to one run.
        a.onTick = [&](unsigned) {
            if (first) row.onFirstTick(*this);
            first = false;
        };
        ticks.clear();
        Tick();
        EXPECT_EQ(ticks, row.first);
        ticks.clear();
        Tick();
        EXPECT_EQ(ticks, row.second);
        // The callback refers to locals of this loop pass and must not outlive them.
        a.onTick = nullptr;
    }
}

TEST_F(PopupClockTest, LateTicksHandOverTheStepsThatCameDue) {
    struct Row {
        const char* name;
        // The first tick after a start is one step however late it is. Later gaps are counted in
        // whole intervals: 48 / 16 = 3, and 100 / 16 = 6.25 gives 6. A tick that comes early, 8 ms
        // after the one before, still brings one step.
        std::vector<unsigned> gaps; // milliseconds before each tick, the first after the start
        Log steps;
    } rows[] = {
        {"on time: a step a tick", {16, 16, 16}, {"a:296", "a:296", "a:296"}},
        {"a first tick long after the start is one step", {750, 16, 16}, {"a:296", "a:296", "a:296"}},
        {"ticks three intervals apart", {16, 48, 48}, {"a:296", "a:296x3", "a:296x3"}},
        {"a little late, a little early", {16, 20, 12, 16, 8}, {"a:296", "a:296", "a:296", "a:296", "a:296"}},
        {"one slow tick", {16, 16, 100, 16}, {"a:296", "a:296", "a:296x6", "a:296"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clock.Start(a, EXPAND_TIMER, 16);
        ticks.clear();
        for (unsigned gap : row.gaps) {
            timer.now += gap;
            clock.OnTimer(16);
        }
        EXPECT_EQ(ticks, row.steps);
        clock.Stop(a, EXPAND_TIMER);
    }
}

TEST_F(PopupClockTest, AClientDeletedByAnEarlierOneDuringATickIsNotStepped) {
    // Run under the address sanitizer: the deleted client must not be touched.
    auto doomed = std::make_unique<Client>(ticks, "doomed");
    clock.Start(a, EXPAND_TIMER, 16);
    clock.Start(*doomed, EXPAND_TIMER, 16);
    a.onTick = [&](unsigned) {
        // StopAll needs the client alive, so it comes before the reset; after it the clock must
        // not call doomed, not even in the same tick.
        clock.StopAll(*doomed);
        doomed.reset();
    };
    Tick();
    EXPECT_EQ(ticks, (Log{"a:296"}));
}

// A window whose popup's animation timers run on a shared clock, as the
// program's windows run them; the display time stays a timer of its own.
class ClockedHost : public FakeHost, private PopupClockClient {
  public:
    explicit ClockedHost(CPopupClock& clock) : m_clock(clock) {}
    void StartTimer(unsigned id, unsigned period) override {
        if (id == DISPLAY_TIMER) return FakeHost::StartTimer(id, period);
        m_clock.Start(*this, id, period);
    }
    void StopTimer(unsigned id) override {
        if (id == DISPLAY_TIMER) return FakeHost::StopTimer(id);
        m_clock.Stop(*this, id);
    }
    CPopupCore* popup = nullptr;

  private:
    void OnClockTick(unsigned id, unsigned steps) override { popup->OnTimer(id, steps); }

    CPopupClock& m_clock;
};

struct ClockedPopup {
    // Host and core refer to each other, so the core is built on the host first and then linked
    // back. The pair must stay at one address, which holding it by unique_ptr ensures while the
    // vector grows.
    ClockedPopup(CPopupClock& clock, const PopupPaintSource& source)
        : host(clock), core(host, source, Rect{0, 0, 1280, 800}) {
        host.popup = &core;
    }
    ClockedHost host;
    CPopupCore core;
};

TEST_F(PopupClockTest, FiftyRemindersFadeOnOneTimerAndEachIsPaintedOnce) {
    const FakePaintSource source;
    std::vector<std::unique_ptr<ClockedPopup>> popups;
    auto open = [&] {
        auto popup = std::make_unique<ClockedPopup>(clock, source);
        CPopupCore& core = popup->core;
        core.m_nAnimation = AnimateFade;
        core.m_uAnimationTime = 500;
        core.m_uDisplayTime = 0;
        core.m_nOpacity = 200;
        core.OnWindowCreated();
        EXPECT_TRUE(core.StartOpening());
        popups.push_back(std::move(popup));
    };
    for (int i = 0; i < 49; ++i)
        open();
    Tick();
    open(); // the last one comes a tick later
    int tick = 1;
    while (!clock.RunningPeriods().empty() && tick < 1000) {
        Tick();
        ++tick;
    }
    // 500 ms at 16 ms a step make 31 steps, 500 / 16 rounded down. The first 49 popups finish at
    // tick 31; the last starts after tick 1 and finishes at 32.
    EXPECT_EQ(tick, 32) << "31 steps of the last one";
    EXPECT_EQ(timer.log, (Log{"start 16", "stop 16"}));
    for (const auto& popup : popups) {
        EXPECT_EQ(popup->core.m_nState, PopupShowing);
        EXPECT_EQ(popup->host.alphas.size(), 31u);
        EXPECT_EQ(popup->host.alphas.back(), 200);
        // A fade changes only the opacity, so one move and one repaint last for all 31 values.
        EXPECT_EQ(popup->host.repaints, 1);
        EXPECT_EQ(popup->host.moves, 1);
    }
}

} // namespace
