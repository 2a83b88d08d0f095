/*
 * Plays sequences of tray events against CTrayIconState and counts the requests its flags let
 * through. Play() asks WantsReAdd() or WantsDelete() before each request and reports the outcome
 * back through Created(), ReAdded() or Deleted(), which is the order of calls the state relies on.
 */
#include "tray/tray_icon_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A shell that holds at most one icon, to play the requests against; the
// flags must never claim the icon is shown while the shell lacks it after an
// add request was refused, nor send a delete for an icon never added.
enum class Step { Create, CreateRefused, ShellRestart, ReAdd, ReAddRefused, Delete };

struct Outcome {
    int addsSent = 0;
    int deletesSent = 0;
    bool hidden = true;
    bool removed = true;
};

// Runs the steps on one state object and returns the requests sent together with the final flags.
// When enabled is false, Created() is not called at all.
Outcome Play(bool enabled, const std::vector<Step>& steps) {
    CTrayIconState s;
    s.m_bEnabled = enabled;
    Outcome out;
    for (Step step : steps) {
        switch (step) {
        case Step::Create:
        case Step::CreateRefused:
            if (s.m_bEnabled) s.Created(step == Step::Create);
            break;
        case Step::ShellRestart:
            // The state is not told of a restart, so its flags still say the icon is shown; it is
            // the next ReAdd step that sends the request.
            break;
        case Step::ReAdd:
        case Step::ReAddRefused:
            if (s.WantsReAdd()) {
                ++out.addsSent;
                s.ReAdded(step == Step::ReAdd);
            }
            break;
        case Step::Delete:
            if (s.WantsDelete()) {
                ++out.deletesSent;
                // Deletion succeeds here; a refused one has its own test below.
                s.Deleted(true);
            }
            break;
        }
    }
    out.hidden = s.m_bHidden;
    out.removed = s.m_bRemoved;
    return out;
}

TEST(TrayIconState, StartsAbsent) {
    const CTrayIconState s;
    EXPECT_FALSE(s.m_bEnabled);
    EXPECT_TRUE(s.m_bHidden);
    EXPECT_TRUE(s.m_bRemoved);
    EXPECT_FALSE(s.WantsReAdd());
    EXPECT_FALSE(s.WantsDelete());
}

TEST(TrayIconState, RequestsFollowTheFlags) {
    using S = Step;
    struct Row {
        const char* name;
        bool enabled;
        std::vector<Step> steps;
        int adds;
        int deletes;
        bool hidden;
        bool removed;
    };
    // In the row with a refused re-add, the first attempt is sent and counted, the two later ones
    // are held back, and the delete still goes out, hence 1 and 1. Being hidden therefore must not
    // by itself cancel the delete.
    const std::vector<Row> rows = {
        {"added, then deleted at the end", true, {S::Create, S::Delete}, 0, 1, true, true},
        {"refused at creation: no delete request",
         true,
         {S::CreateRefused, S::ReAdd, S::Delete},
         0,
         0,
         true,
         true},
        {"no notification area: nothing is ever sent",
         false,
         {S::Create, S::ReAdd, S::Delete},
         0,
         0,
         true,
         true},
        {"re-added after each shell restart",
         true,
         {S::Create, S::ShellRestart, S::ReAdd, S::ShellRestart, S::ReAdd},
         2,
         0,
         false,
         false},
        {"a refused re-add stops later ones but not the delete",
         true,
         {S::Create, S::ReAddRefused, S::ReAdd, S::ReAdd, S::Delete},
         1,
         1,
         true,
         true},
        {"deleted once only", true, {S::Create, S::Delete, S::Delete, S::ReAdd}, 0, 1, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome out = Play(row.enabled, row.steps);
        EXPECT_EQ(row.adds, out.addsSent);
        EXPECT_EQ(row.deletes, out.deletesSent);
        EXPECT_EQ(row.hidden, out.hidden);
        EXPECT_EQ(row.removed, out.removed);
    }
}

// After a refused delete the icon may still be there, so it stays marked as shown and another
// delete remains wanted.
TEST(TrayIconState, RefusedDeleteKeepsTheIconOwed) {
    CTrayIconState s;
    s.m_bEnabled = true;
    s.Created(true);
    s.Deleted(false);
    EXPECT_TRUE(s.WantsDelete());
    EXPECT_FALSE(s.m_bHidden);
}

} // namespace
