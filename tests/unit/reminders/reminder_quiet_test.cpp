// Holding reminders back while Windows asks for quiet.
#include "reminders/reminder_quiet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Day, month and year are the same for everybody, so two people made here differ by name alone.
// The date line can be changed separately, which lets a test offer the same person with other
// texts.
DueReminder Due(const std::u16string& name, const std::u16string& dateLine = u"Date of birth: 7 March 1985") {
    DueReminder r;
    r.person.name = name;
    r.person.day = 7;
    r.person.month = 3;
    r.person.year = 1985;
    r.texts = {name + u" has birthday!", u"She's 38.", dateLine, u""};
    r.male = false;
    return r;
}

// Records what the hold-back does; the state is what the test sets.
class FakeQuietHost : public ReminderQuietHost {
  public:
    // Counting the queries lets a test show that the shell was not asked at all.
    NotificationState QueryNotificationState() override {
        ++queries;
        return state;
    }
    // Keeps just the headline, in opening order, which is enough to see who opened and in what
    // sequence.
    void OpenDueReminder(const DueReminder& r) override { opened.push_back(r.texts.headline); }
    // starts only grows, while running goes down again with a stop; together they tell one timer
    // kept from a timer stopped and started anew.
    void StartRecheckTimer(unsigned periodMs) override {
        ++starts;
        ++running;
        period = periodMs;
    }
    // A stop without a matching start takes running below zero, so a check for 0 also catches a
    // timer stopped twice.
    void StopRecheckTimer() override {
        ++stops;
        --running;
    }

    // Notifications are accepted unless a test says otherwise; a test that wants reminders held
    // sets the state before it calls Offer.
    NotificationState state = NotificationState::AcceptsNotifications;
    int queries = 0;
    int starts = 0;
    int stops = 0;
    int running = 0; // timers running now
    unsigned period = 0;
    std::vector<std::u16string> opened;
};

// The last two rows are numbers outside the named states. They do not hold, so an answer the code
// does not know lets reminders open instead of keeping them waiting.
TEST(HoldsReminders, ByState) {
    const struct {
        NotificationState state;
        bool holds;
    } rows[] = {
        {NotificationState::NotPresent, false},
        {NotificationState::Busy, true},
        {NotificationState::RunningD3dFullScreen, true},
        {NotificationState::PresentationMode, true},
        {NotificationState::AcceptsNotifications, false},
        {NotificationState::QuietTime, true},
        {NotificationState::App, false},
        {static_cast<NotificationState>(8), false},
        {static_cast<NotificationState>(0), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        EXPECT_EQ(HoldsReminders(row.state), row.holds);
    }
}

// Both open within Offer itself, in the order given, and no timer is needed.
TEST(ReminderQuiet, OpensAtOnceWhenNotificationsAreWelcome) {
    FakeQuietHost host;
    CReminderQuiet quiet(host);
    quiet.Offer({Due(u"Anna"), Due(u"Bert")});
    EXPECT_EQ(host.opened, (std::vector<std::u16string>{u"Anna has birthday!", u"Bert has birthday!"}));
    EXPECT_EQ(host.starts, 0);
    EXPECT_FALSE(quiet.TimerRunning());
}

// An empty offer with an empty waiting list ends before the state is queried.
TEST(ReminderQuiet, NothingDueAndNothingWaitingAsksNothing) {
    FakeQuietHost host;
    CReminderQuiet quiet(host);
    quiet.Offer({});
    EXPECT_EQ(host.queries, 0);
    EXPECT_EQ(host.starts, 0);
}

// Each row: the state the test sets, then an event: "offer:A,B" (a check
// finding them due), "tick" (the recheck timer). Expected after each step:
// who has opened so far, who waits, how many timers run, and how many were
// started in all.
TEST(ReminderQuiet, HeldWhileBusyAndShownOnceItEnds) {
    using S = NotificationState;
    // opened lists everybody shown since the scenario began, not just in this step, and starts
    // likewise counts from the beginning. waiting and running describe the moment after the event.
    struct Step {
        S state;
        const char* event;
        std::vector<std::u16string> opened;
        size_t waiting;
        int running;
        int starts;
    };
    // Take the first scenario: the offer holds Anna and Bert and starts the timer (2 waiting, 1
    // running, 1 started), the tick during the presentation changes nothing, and the tick after it
    // opens both and stops the timer, leaving starts at 1.
    const struct Scenario {
        const char* name;
        std::vector<Step> steps;
    } scenarios[] = {
        {"a presentation holds two; they open in order once it ends",
         {{S::PresentationMode, "offer:Anna,Bert", {}, 2, 1, 1},
          {S::PresentationMode, "tick", {}, 2, 1, 1},
          {S::AcceptsNotifications, "tick", {u"Anna", u"Bert"}, 0, 0, 1}}},
        {"one timer however many checks hold reminders",
         {{S::Busy, "offer:Anna", {}, 1, 1, 1},
          {S::RunningD3dFullScreen, "offer:Bert", {}, 2, 1, 1},
          {S::QuietTime, "offer:Cleo", {}, 3, 1, 1},
          {S::Busy, "tick", {}, 3, 1, 1},
          {S::AcceptsNotifications, "tick", {u"Anna", u"Bert", u"Cleo"}, 0, 0, 1}}},
        {"a person found due again waits once",
         {{S::Busy, "offer:Anna,Bert", {}, 2, 1, 1},
          {S::Busy, "offer:Anna", {}, 2, 1, 1},
          {S::AcceptsNotifications, "tick", {u"Anna", u"Bert"}, 0, 0, 1}}},
        {"a check after the quiet opens what waited first, then what it found",
         {{S::Busy, "offer:Anna", {}, 1, 1, 1},
          {S::AcceptsNotifications, "offer:Bert", {u"Anna", u"Bert"}, 0, 0, 1}}},
        {"a check finding nobody after the quiet still opens what waited",
         {{S::Busy, "offer:Anna", {}, 1, 1, 1}, {S::AcceptsNotifications, "offer:", {u"Anna"}, 0, 0, 1}}},
        {"a user who is away gets the popups at once", {{S::NotPresent, "offer:Anna", {u"Anna"}, 0, 0, 0}}},
        {"quiet again after it ended: a new timer",
         {{S::Busy, "offer:Anna", {}, 1, 1, 1},
          {S::AcceptsNotifications, "tick", {u"Anna"}, 0, 0, 1},
          {S::Busy, "offer:Bert", {u"Anna"}, 1, 1, 2},
          {S::AcceptsNotifications, "tick", {u"Anna", u"Bert"}, 0, 0, 2}}},
    };
    // A new host and hold-back for each scenario, so the counts begin at zero.
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        FakeQuietHost host;
        CReminderQuiet quiet(host);
        std::vector<std::u16string> opened;
        for (const Step& step : scenario.steps) {
            SCOPED_TRACE(step.event);
            // The state is set before the event, because the hold-back asks for it while it
            // handles the event.
            host.state = step.state;
            const std::string event = step.event;
            if (event == "tick") {
                quiet.OnTimer();
            } else {
                std::vector<DueReminder> due;
                // Skips the six characters of "offer:"; when nothing follows, the loop does not
                // run and an empty list is offered.
                std::string names = event.substr(6);
                // Cuts off one name per round: "Anna,Bert" gives "Anna" and leaves "Bert", then no
                // comma is found, the whole rest is taken and names becomes empty, which ends the
                // loop.
                while (!names.empty()) {
                    const size_t comma = names.find(',');
                    const std::string name = names.substr(0, comma);
                    // Widening character by character is right only while the names are plain
                    // ASCII, as they are in the table.
                    due.push_back(Due(std::u16string(name.begin(), name.end())));
                    names = comma == std::string::npos ? "" : names.substr(comma + 1);
                }
                quiet.Offer(std::move(due));
            }
            // The steps list bare names while the host records headlines, so the ending is added
            // before comparing.
            std::vector<std::u16string> expected;
            for (const auto& name : step.opened)
                expected.push_back(name + u" has birthday!");
            EXPECT_EQ(host.opened, expected);
            EXPECT_EQ(quiet.Waiting().size(), step.waiting);
            EXPECT_EQ(host.running, step.running);
            // What the hold-back believes about its timer must agree with what the host counted.
            EXPECT_EQ(quiet.TimerRunning(), step.running == 1);
            EXPECT_EQ(host.starts, step.starts);
            // The period is 0 until a timer has been started, so it is checked only from then on;
            // 60000 ms is one minute between looks.
            if (host.starts > 0) {
                EXPECT_EQ(host.period, 60000u);
            }
        }
    }
}

// The second offer replaces the texts of the entry already waiting instead of adding another, so
// the popup will show "new". IsWaiting goes by the person, so a fresh Due for Anna finds the
// entry.
TEST(ReminderQuiet, AWaitingPersonKeepsTheLatestTexts) {
    FakeQuietHost host;
    host.state = NotificationState::Busy;
    CReminderQuiet quiet(host);
    quiet.Offer({Due(u"Anna", u"old")});
    quiet.Offer({Due(u"Anna", u"new")});
    ASSERT_EQ(quiet.Waiting().size(), 1u);
    EXPECT_EQ(quiet.Waiting().front().texts.dateLine, u"new");
    EXPECT_TRUE(quiet.IsWaiting(Due(u"Anna").person));
    EXPECT_FALSE(quiet.IsWaiting(Due(u"Bert").person));
}

// A tick that finds nothing waiting (it was opened by a check meanwhile)
// does not ask the shell and leaves no timer.
TEST(ReminderQuiet, ATickWithNothingWaitingStopsNothingTwice) {
    FakeQuietHost host;
    CReminderQuiet quiet(host);
    // No timer was started, so stopping one here would show as stops = 1 and running = -1.
    quiet.OnTimer();
    EXPECT_EQ(host.queries, 0);
    EXPECT_EQ(host.stops, 0);
    EXPECT_EQ(host.running, 0);
}

// Opening a held popup may run a check of its own (a popup's report
// reaching the program); the hold-back is already empty by then.
TEST(ReminderQuiet, AnOpeningThatOffersAgainFindsNothingWaiting) {
    class ReentrantHost : public FakeQuietHost {
      public:
        // Records the opening first, then offers again from inside it. The list must be empty at
        // that point, so the hold-back has to take the reminders out before it opens the first
        // one; otherwise the inner Offer could open Bert a second time.
        void OpenDueReminder(const DueReminder& r) override {
            FakeQuietHost::OpenDueReminder(r);
            if (quiet) {
                EXPECT_TRUE(quiet->Waiting().empty());
                // The pointer is cleared before the inner Offer, so this happens for the first
                // opening only and cannot repeat itself.
                CReminderQuiet* q = std::exchange(quiet, nullptr);
                q->Offer({});
            }
        }
        // Null until the test sets it, since the hold-back needs the host to exist before it can
        // be built.
        CReminderQuiet* quiet = nullptr;
    } host;
    host.state = NotificationState::Busy;
    CReminderQuiet quiet(host);
    quiet.Offer({Due(u"Anna"), Due(u"Bert")});
    host.state = NotificationState::AcceptsNotifications;
    // Set only now, after the reminders are held, so that the re-entry happens during the tick.
    host.quiet = &quiet;
    quiet.OnTimer();
    // Each opened once and in order, despite the offer made in between.
    EXPECT_EQ(host.opened, (std::vector<std::u16string>{u"Anna has birthday!", u"Bert has birthday!"}));
    EXPECT_EQ(host.running, 0);
}

} // namespace

// Forget takes one flag per waiting reminder, in waiting order, and true drops that one. The timer
// goes on while somebody still waits and is stopped when the last is dropped, with no tick needed.
TEST(ReminderQuiet, ForgottenRemindersNeverOpenAndTheTimerStopsWithTheLast) {
    FakeQuietHost host;
    CReminderQuiet quiet(host);
    host.state = NotificationState::Busy;
    quiet.Offer({Due(u"Anna"), Due(u"Bert"), Due(u"Cleo")});
    ASSERT_EQ(3u, quiet.Waiting().size());

    // Bert left the list while the user presented.
    quiet.Forget({false, true, false});
    ASSERT_EQ(2u, quiet.Waiting().size());
    EXPECT_EQ(1, host.running);
    host.state = NotificationState::AcceptsNotifications;
    quiet.OnTimer();
    EXPECT_EQ((std::vector<std::u16string>{u"Anna has birthday!", u"Cleo has birthday!"}), host.opened);

    host.state = NotificationState::Busy;
    quiet.Offer({Due(u"Dora")});
    EXPECT_EQ(1, host.running);
    // Dora is the only one waiting; dropping her empties the list, stops the timer and opens
    // nothing.
    quiet.Forget({true});
    EXPECT_TRUE(quiet.Waiting().empty());
    EXPECT_EQ(0, host.running);
    EXPECT_FALSE(quiet.TimerRunning());
}
