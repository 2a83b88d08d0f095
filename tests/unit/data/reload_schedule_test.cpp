#include "data/reload_schedule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using Outcome = CReloadSchedule::Outcome;

// Runs a script of events on a new schedule, each written as its letter and
// the answer expected: C changed, Q quiet period over, and the end of a
// read: R read, G gone, U unopenable. "C+" means Changed() returns true.
void Play(CReloadSchedule& schedule, const std::string& script) {
    std::istringstream steps(script);
    std::string step;
    for (int index = 0; steps >> step; ++index) {
        SCOPED_TRACE("step " + std::to_string(index) + " '" + step + "' of \"" + script + "\"");
        ASSERT_EQ(step.size(), 2u);
        bool answer = false;
        switch (step[0]) {
        case 'C':
            answer = schedule.Changed();
            break;
        case 'Q':
            answer = schedule.QuietPeriodOver();
            break;
        case 'R':
            answer = schedule.Finished(Outcome::Read);
            break;
        case 'G':
            answer = schedule.Finished(Outcome::Gone);
            break;
        case 'U':
            answer = schedule.Finished(Outcome::Unopenable);
            break;
        default:
            FAIL() << "unknown event";
        }
        EXPECT_EQ(answer, step[1] == '+');
    }
}

TEST(ReloadSchedule, ScriptsOfChangesTimersAndReads) {
    struct Case {
        const char* what;
        const char* script;
    };
    const Case cases[] = {
        {"the first read ends with nothing changed", "R-"},
        {"a change during the first read is read after it", "C- C- R+ Q+ R-"},
        {"one save, read once its changes are quiet", "R- C+ C+ C+ Q+ R-"},
        {"a change while reading: read again", "R- C+ Q+ C- R+ Q+ R-"},
        {"a file gone: kept, not tried again", "R- C+ Q+ G-"},
        {"a file gone, then created", "R- C+ Q+ G- C+ Q+ R-"},
        {"an unopenable file is tried again until it opens", "R- C+ Q+ U+ Q+ U+ Q+ R-"},
        {"an unopenable file that goes away", "R- C+ Q+ U+ Q+ G-"},
        {"a timer from before a read fires while it runs", "R- C+ Q+ Q- R+ Q+ R-"},
        {"the first read failing is not retried on its own", "U-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CReloadSchedule schedule;
        Play(schedule, c.script);
    }
}

TEST(ReloadSchedule, AnUnopenableFileIsTriedALimitedNumberOfTimesPerChange) {
    CReloadSchedule schedule;
    Play(schedule, "R- C+");
    for (int tries = 1; tries < CReloadSchedule::kMaxTries; ++tries) {
        SCOPED_TRACE(tries);
        Play(schedule, "Q+ U+");
    }
    Play(schedule, "Q+ U-");
    EXPECT_FALSE(schedule.Reading());
    // A new change starts the count again.
    Play(schedule, "C+");
    for (int tries = 1; tries < CReloadSchedule::kMaxTries; ++tries)
        Play(schedule, "Q+ U+");
    Play(schedule, "Q+ U-");
}

TEST(ReloadSchedule, AChangeDuringARetryStartsTheCountAgain) {
    CReloadSchedule schedule;
    Play(schedule, "R- C+");
    for (int tries = 1; tries < CReloadSchedule::kMaxTries; ++tries)
        Play(schedule, "Q+ U+");
    // The last try: a change comes in while it reads.
    Play(schedule, "Q+ C- U+");
    for (int tries = 1; tries < CReloadSchedule::kMaxTries; ++tries)
        Play(schedule, "Q+ U+");
    Play(schedule, "Q+ U-");
}

} // namespace
