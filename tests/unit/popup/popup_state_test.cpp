/*
 * Plays window events into a CPopupCore and checks its life from opening to closing: states,
 * timers, opacity, place and mouse handling. A fake host stands in for the window and records what
 * the popup asks of it, and no real time passes, since the tests call OnTimer themselves. Each
 * case runs Reset, then Configure, then StartOpening, and drives the rest by timer ticks and mouse
 * calls. State reports come back through the host's onNotify and are collected in `states`. Much
 * of it is table driven, with events written as words that Play carries out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "popup_fakes.h"
#include "reminders/popup/popup_core.h"

namespace {

const Rect kWorkArea{0, 0, 1280, 800};
// The right and bottom edges are those of the work area: 1280 - 329 = 951 and 800 - 78 = 722.
const Rect kFull{951, 722, 1280, 800}; // a 329 x 78 popup in the corner

// The defaults describe a reminder: a fade of 500 ms to opacity 200. A display time of 0 means
// that no display timer runs and the popup stays until it is closed.
struct Config {
    PopupAnimation animation = AnimateFade;
    unsigned animationTime = 500;
    unsigned displayTime = 0;
    int opacity = 200;
};

class PopupStateTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }

    // A new popup on a new window; its state reports are collected.
    void Reset() {
        // The old popup goes first, while the host it works on still has its old state. The host
        // is then overwritten in place, which also drops onNotify, the log and any switches, so a
        // test must set its own after this call.
        popup.reset();
        host = FakeHost();
        states.clear();
        popup = std::make_unique<CPopupCore>(host, source, kWorkArea);
        host.onNotify = [this](unsigned code, CPopupItem*) {
            // The state is read at the moment of the report, so `states` holds the whole history
            // and not just the end.
            if (code == PN_STATE_CHANGED) states.push_back(popup->m_nState);
        };
    }

    // The settings must be in place before OnWindowCreated and the popup must not have been opened
    // yet; tests that change the host's abilities do so before calling this.
    void Configure(const Config& c) {
        popup->m_nAnimation = c.animation;
        popup->m_uAnimationTime = c.animationTime;
        popup->m_uDisplayTime = c.displayTime;
        popup->m_nOpacity = c.opacity;
        popup->m_nWidth = 329;
        popup->m_nHeight = 78;
        popup->OnWindowCreated();
    }

    // Ticks a timer until it stops or the popup is gone; returns the ticks.
    int RunTimer(unsigned id) {
        int ticks = 0;
        // Only the host is asked whether to go on, because a tick may close the popup and its
        // owner may delete it then. The limit of 1000 ticks keeps a timer that is never stopped
        // from hanging the test.
        while (host.timers.count(id) && host.window && ticks < 1000) {
            popup->OnTimer(id);
            ++ticks;
        }
        return ticks;
    }

    // The leave report that tracking asked for: it ends the tracking.
    void Leave() {
        // The tracking flag is cleared before the popup hears of the leave, since one leave report
        // uses up one request, as with TrackMouseEvent.
        host.tracking = false;
        popup->OnMouseLeave();
    }

    // The item is given its id before it is appended. An id of ITEM_ID_CLOSE makes a click close
    // the popup; the default 0 only has the click reported.
    CPopupItem* AddItem(Rect rect, int id = 0) {
        auto item = std::make_unique<CPopupItem>(rect, u"x");
        item->m_nID = id;
        return popup->AppendItem(std::move(item));
    }

    // Runs a space-separated list of events:
    //   open        StartOpening
    //   expand      expand ticks until the timer stops; E one expand tick
    //   collapse    collapse ticks until done; C one collapse tick
    //   D           one display-timer tick
    //   in / out    pointer moves over the popup / leaves it
    //   down / up   left button at (5, 5)
    //   lost        the leave tracking ends without a report (another
    //               window took it over)
    //   elsewhere / here   the pointer is over another window / this one
    //               when the popup asks for leave tracking
    void Play(const std::string& events) {
        // An unknown word fails the test and leaves the function at once, which FAIL() can do only
        // because this returns void. The pointer goes to (10, 10) on `in` but the button acts at
        // (5, 5), so an item meant to be clicked has to cover both points.
        std::istringstream in(events);
        for (std::string e; in >> e;) {
            if (e == "open")
                popup->StartOpening();
            else if (e == "expand")
                RunTimer(EXPAND_TIMER);
            else if (e == "collapse")
                RunTimer(COLLAPSE_TIMER);
            else if (e == "E")
                popup->OnTimer(EXPAND_TIMER);
            else if (e == "C")
                popup->OnTimer(COLLAPSE_TIMER);
            else if (e == "D")
                popup->OnTimer(DISPLAY_TIMER);
            else if (e == "in")
                popup->OnMouseMove({10, 10});
            else if (e == "out")
                Leave();
            else if (e == "down")
                popup->OnLButtonDown({5, 5});
            else if (e == "up")
                popup->OnLButtonUp({5, 5});
            else if (e == "lost")
                host.tracking = false;
            else if (e == "elsewhere" || e == "here")
                host.pointerHere = e == "here";
            else
                FAIL() << "unknown event " << e;
        }
    }

    // Declared before the popup, which refers to the source and the host, so that both outlive it.
    FakePaintSource source;
    FakeHost host;
    std::unique_ptr<CPopupCore> popup;
    std::vector<PopupState> states;
};

using States = std::vector<PopupState>;
using Timers = std::set<unsigned>;

TEST_F(PopupStateTest, Transitions) {
    // With opacity 200 the pointer makes a visible difference: 200 while it is away, 255 while it
    // is over the popup. The two configurations with opacity 255 cannot show that and are used for
    // states and timers.
    const Config reminder;                           // fade in to 200, stays
    const Config timed{AnimateFade, 500, 5000, 200}; // collapses after 5 s
    // 256 ms at 16 ms a step makes 16 steps. A slide changes the place and not the opacity, so a
    // collapse broken off has to grow back through PopupExpanding, while a fade goes straight to
    // PopupShowing.
    const Config slide{AnimateSlide, 256, 5000, 255};
    // The animation time has no effect without an animation, yet PopupExpanding and
    // PopupCollapsing are still reported on the way, so an owner sees the same order of states.
    const Config none{AnimateNone, 256, 5000, 255};
    const Config noTime{AnimateFade, 0, 0, 200};
    struct Row {
        const char* name;
        Config config;
        const char* events;
        // Every state reported since the opening, in order.
        States states;
        // The timers left running at the end. No row leaves more than one: each phase stops the
        // timer of the one before. A display timer that fires under the pointer keeps running, so
        // a later tick can start the collapse.
        Timers timers;
        // 255 is also the value before any opacity has been given.
        int alpha; // last opacity given to the window
        bool window;
    } rows[] = {
        // Unseen until its first step: no opacity is given yet.
        {"open starts the fade", reminder, "open", {PopupExpanding}, {EXPAND_TIMER}, 255, true},
        {"fade in, then shown for good",
         reminder,
         "open expand",
         {PopupExpanding, PopupShowing},
         {},
         200,
         true},
        {"pointer over: opaque", reminder, "open expand in", {PopupExpanding, PopupShowing}, {}, 255, true},
        {"pointer away again", reminder, "open expand in out", {PopupExpanding, PopupShowing}, {}, 200, true},
        {"pointer over during the fade keeps it opaque",
         reminder,
         "open E E in expand",
         {PopupExpanding, PopupShowing},
         {},
         255,
         true},
        {"press during the fade jumps to the end",
         reminder,
         "open E E E down",
         {PopupExpanding, PopupShowing},
         {},
         200,
         true},
        {"no animation time: shown at once", noTime, "open", {PopupExpanding, PopupShowing}, {}, 200, true},
        {"no animation: shown at once, display timer",
         none,
         "open",
         {PopupExpanding, PopupShowing},
         {DISPLAY_TIMER},
         255,
         true},
        {"display time over: collapse",
         timed,
         "open expand D",
         {PopupExpanding, PopupShowing, PopupCollapsing},
         {COLLAPSE_TIMER},
         200,
         true},
        {"collapse ends closed",
         timed,
         "open expand D collapse",
         {PopupExpanding, PopupShowing, PopupCollapsing, PopupClosed},
         {},
         0,
         false},
        {"display time over under the pointer: waits",
         timed,
         "open expand in D",
         {PopupExpanding, PopupShowing},
         {DISPLAY_TIMER},
         255,
         true},
        {"first tick after the pointer left collapses",
         timed,
         "open expand in D out D",
         {PopupExpanding, PopupShowing, PopupCollapsing},
         {COLLAPSE_TIMER},
         200,
         true},
        {"pointer back during a fade collapse",
         timed,
         "open expand D C C C in",
         {PopupExpanding, PopupShowing, PopupCollapsing, PopupShowing},
         {DISPLAY_TIMER},
         255,
         true},
        {"pointer back during a slide collapse grows it back",
         slide,
         "open expand D C C in",
         {PopupExpanding, PopupShowing, PopupCollapsing, PopupExpanding},
         {EXPAND_TIMER},
         255,
         true},
        {"...and it is shown again",
         slide,
         "open expand D C C in expand out",
         {PopupExpanding, PopupShowing, PopupCollapsing, PopupExpanding, PopupShowing},
         {DISPLAY_TIMER},
         255,
         true},
        {"no animation: display time over closes at once",
         none,
         "open D",
         {PopupExpanding, PopupShowing, PopupCollapsing, PopupClosed},
         {},
         255,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own popup and host, so neither states nor timers leak into the next
        // one.
        Reset();
        Configure(row.config);
        Play(row.events);
        EXPECT_EQ(states, row.states);
        EXPECT_EQ(host.timers, row.timers);
        EXPECT_EQ(popup->m_nAppliedOpacity, row.alpha);
        EXPECT_EQ(host.window, row.window);
    }
}

TEST_F(PopupStateTest, ReminderFadeAppliesTheOpacityStepsInThirtyOneTicks) {
    Configure({});
    ASSERT_TRUE(popup->StartOpening());
    // One timer start with an interval of 16 and nothing else: 500 / 16 gives 31 whole steps.
    EXPECT_EQ(host.log, (std::vector<std::string>{"start 296/16"}));
    // Its first frame is unseen: the window is shown at the first step.
    EXPECT_EQ(host.moves, 0);
    EXPECT_TRUE(host.alphas.empty());
    EXPECT_EQ(RunTimer(EXPAND_TIMER), 31);
    // The 31 values after the start; the 0 of the unseen first frame is not passed to the window.
    const std::vector<int> expected{6,   12,  18,  24,  30,  36,  42,  48,  54,  60,  66,
                                    72,  78,  84,  90,  96,  102, 109, 116, 123, 130, 137,
                                    144, 151, 158, 165, 172, 179, 186, 193, 200};
    EXPECT_EQ(host.alphas, expected);
    // Full size in the corner from the first step on.
    EXPECT_EQ(host.moves, 1);
    EXPECT_EQ(host.rect, kFull);
    EXPECT_EQ(popup->m_nState, PopupShowing);
    // Nothing runs once it stands: an idle program costs nothing.
    EXPECT_TRUE(host.timers.empty());
}

TEST_F(PopupStateTest, StepsThatCameDueTogetherShowOnlyTheLastFrame) {
    const std::vector<int> fade{0,   6,   12,  18,  24,  30,  36,  42,  48,  54,  60,
                                66,  72,  78,  84,  90,  96,  102, 109, 116, 123, 130,
                                137, 144, 151, 158, 165, 172, 179, 186, 193, 200};
    Configure({});
    popup->StartOpening();
    int ticks = 0;
    while (host.timers.count(EXPAND_TIMER) && ticks < 100) {
        // The second argument is the number of steps that came due. Ten ticks take 30 of the 31
        // steps and the eleventh, with one step left, ends the fade.
        popup->OnTimer(EXPAND_TIMER, 3);
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    std::vector<int> everyThird;
    // Indexes 3, 6, ... 30 are the frames after each full tick. The last frame has index 31, which
    // the stride misses, so it is added after the loop.
    for (size_t i = 3; i < fade.size(); i += 3)
        everyThird.push_back(fade[i]);
    everyThird.push_back(200);
    EXPECT_EQ(host.alphas, everyThird);
    EXPECT_EQ(popup->m_nState, PopupShowing);

    // More steps than are left: the animation ends on its target.
    Reset();
    Configure({});
    popup->StartOpening();
    // Far more than the 31 steps there are: a single opacity is passed on, the timer stops and the
    // popup is shown.
    popup->OnTimer(EXPAND_TIMER, 1000);
    EXPECT_EQ(host.alphas, (std::vector<int>{200}));
    EXPECT_EQ(popup->m_nState, PopupShowing);
    EXPECT_TRUE(host.timers.empty());
}

TEST_F(PopupStateTest, SlideAndUnfoldStartFromTheBottomEdgeAndTheCorner) {
    struct Row {
        PopupAnimation animation;
        // A slide begins at full width with no height on the bottom edge, an unfold with neither
        // width nor height in the corner.
        Rect first;
    } rows[] = {
        {AnimateFade, Rect{}}, // not shown before its first step
        {AnimateSlide, {951, 800, 1280, 800}},
        {AnimateUnfold, {1280, 800, 1280, 800}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.animation);
        Reset();
        // Has to follow Reset, which puts a new host in place.
        host.logFrames = true;
        Configure({row.animation, 256, 0, 255});
        popup->StartOpening();
        EXPECT_EQ(host.rect, row.first);
        EXPECT_EQ(RunTimer(EXPAND_TIMER), 16);
        EXPECT_EQ(host.rect, kFull);
    }
}

TEST_F(PopupStateTest, AnimationShorterThanOneStepTakesOneTick) {
    // 10 / 16 is 0 in whole numbers and is raised to one step.
    Configure({AnimateFade, 10, 0, 200});
    popup->StartOpening();
    EXPECT_EQ(RunTimer(EXPAND_TIMER), 1);
    EXPECT_EQ(host.alphas, (std::vector<int>{200}));
}

TEST_F(PopupStateTest, ZeroStepIntervalDoesNotDivideByZero) {
    Configure({});
    // Set after Configure and before StartOpening, which works out the number of steps. An
    // interval of 0 counts as 1, hence 500 / 1 = 500.
    popup->m_uStepInterval = 0;
    popup->StartOpening();
    EXPECT_EQ(popup->m_nStepsLeft, 500u);
}

TEST_F(PopupStateTest, ReversedSlideCollapseTakesAsManyStepsAsItShrank) {
    Configure({AnimateSlide, 256, 5000, 255});
    // The D tick only starts the collapse; each C then takes one step. Five steps down need five
    // back up, not the full 16 of an opening.
    Play("open expand D C C C C C in");
    EXPECT_EQ(popup->m_nStepsLeft, 5u);
    EXPECT_EQ(RunTimer(EXPAND_TIMER), 5);
    EXPECT_EQ(host.rect, kFull);
    // Pointer back before the first collapse step: still at least one step.
    Reset();
    Configure({AnimateSlide, 256, 5000, 255});
    Play("open expand D in");
    EXPECT_EQ(popup->m_nStepsLeft, 1u);
}

TEST_F(PopupStateTest, SecondOpenFails) {
    Configure({});
    EXPECT_TRUE(popup->StartOpening());
    // The refused call changes nothing: no second PopupExpanding is reported.
    EXPECT_FALSE(popup->StartOpening());
    EXPECT_EQ(states, States{PopupExpanding});
}

TEST_F(PopupStateTest, DismissWithoutWindowReportsNothing) {
    Configure({});
    // Takes the window away behind the popup's back. Dismiss must notice, return false and stay
    // silent, so that an owner is not told of a closing that did not happen.
    host.window = false;
    EXPECT_FALSE(popup->Dismiss());
    EXPECT_TRUE(host.notifications.empty());
}

TEST_F(PopupStateTest, WithoutLayeringOpacityIsTrackedAndTheFadeStillRuns) {
    // Set before Configure, so that the popup already meets a host without layering when it is
    // told of its window.
    host.layered = false;
    Configure({});
    popup->StartOpening();
    EXPECT_EQ(RunTimer(EXPAND_TIMER), 31);
    // The popup keeps its own record of the opacity, so the animation comes to its end whether or
    // not the window can show it.
    EXPECT_EQ(popup->m_nAppliedOpacity, 200);
    EXPECT_EQ(popup->m_nState, PopupShowing);
}

TEST_F(PopupStateTest, ClickOnCloseItemClosesWithoutClickReport) {
    Configure({});
    CPopupItem* close = AddItem({0, 0, 20, 20}, ITEM_ID_CLOSE);
    Play("open expand");
    popup->OnMouseMove({5, 5});
    EXPECT_EQ(popup->m_pHotItem, close);
    popup->OnLButtonDown({5, 5});
    EXPECT_TRUE(host.captured);
    // Drops what the opening reported, so that only the release is judged.
    host.notifications.clear();
    popup->OnLButtonUp({5, 5});
    EXPECT_FALSE(host.window);
    // One report in all: no PN_ITEM_CLICKED, and no PopupCollapsing either. The close item shuts
    // the popup at once, without the fade set for it.
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].code, PN_STATE_CHANGED);
    EXPECT_EQ(popup->m_nState, PopupClosed);
}

TEST_F(PopupStateTest, OwnerMayDeleteThePopupWhenToldItClosed) {
    // Run under the address sanitizer: nothing may touch the popup after the
    // report.
    struct Row {
        // The three ways to the closed state: a click, the last tick of an animation, and a
        // display timer with nothing to animate.
        const char* name;
        Config config;
        const char* events;
    } rows[] = {
        {"close button", {}, "open expand in down up"},
        {"end of the collapse", {AnimateFade, 500, 5000, 200}, "open expand D collapse"},
        {"display time over without animation", {AnimateNone, 0, 5000, 255}, "open D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        Configure(row.config);
        AddItem({0, 0, 20, 20}, ITEM_ID_CLOSE);
        bool deleted = false;
        // Replaces the collector set by Reset. It destroys the popup from within the popup's own
        // call, so each function on the way back must return without reading a member.
        host.onNotify = [&](unsigned code, CPopupItem*) {
            if (code == PN_STATE_CHANGED && popup->m_nState == PopupClosed) {
                popup.reset();
                deleted = true;
            }
        };
        std::istringstream in(row.events);
        // The words are played one at a time with a look at `popup` in between, because Play
        // itself would call through the empty pointer once the popup is deleted.
        for (std::string e; in >> e && popup;)
            Play(e);
        EXPECT_TRUE(deleted);
    }
}

TEST_F(PopupStateTest, ClickOnAnyOtherItemIsReportedAndThePopupStays) {
    Configure({});
    CPopupItem* item = AddItem({0, 0, 20, 20}, 0);
    Play("open expand in");
    popup->OnMouseMove({5, 5});
    host.notifications.clear();
    Play("down up");
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].code, PN_ITEM_CLICKED);
    EXPECT_EQ(host.notifications[0].item, item);
    EXPECT_TRUE(host.window);
    // The release also gives the mouse back; a popup that stayed open with the capture would keep
    // taking other windows' clicks.
    EXPECT_FALSE(host.captured);
}

TEST_F(PopupStateTest, ReleaseAwayFromThePressedItemIsNoClick) {
    Configure({});
    CPopupItem* a = AddItem({0, 0, 20, 20});
    CPopupItem* b = AddItem({30, 0, 50, 20});
    Play("open expand");
    popup->OnMouseMove({5, 5});
    // From here until the release the press belongs to `a`, and no other item may turn hot.
    popup->OnLButtonDown({5, 5});
    EXPECT_EQ(popup->m_pPressedItem, a);
    // Over another item while pressed: it does not light up.
    popup->OnMouseMove({35, 5});
    EXPECT_EQ(popup->m_pHotItem, nullptr);
    host.notifications.clear();
    popup->OnLButtonUp({35, 5});
    // A click needs the press and the release on the same item, which lets a user back out by
    // moving away before letting go.
    EXPECT_TRUE(host.notifications.empty());
    EXPECT_EQ(popup->m_pPressedItem, nullptr);
    // The release point's item is hot now.
    EXPECT_EQ(popup->m_pHotItem, b);
}

TEST_F(PopupStateTest, PressedItemKeepsThePopupOpaqueOutsideAndLostCaptureClearsIt) {
    Configure({});
    AddItem({0, 0, 20, 20});
    Play("open expand");
    popup->OnMouseMove({5, 5});
    popup->OnLButtonDown({5, 5});
    // Far outside, but a pressed item keeps the mouse, so the pointer still counts as inside and
    // the popup stays at 255.
    popup->OnMouseMove({-50, -50});
    EXPECT_TRUE(popup->m_bMouseInside);
    EXPECT_EQ(popup->m_nAppliedOpacity, 255);
    const int repaints = host.repaints;
    // Losing the capture ends the press without a click, and the item has to be painted again as
    // no longer pressed.
    popup->OnCaptureChanged();
    EXPECT_EQ(popup->m_pPressedItem, nullptr);
    EXPECT_GT(host.repaints, repaints);
    // The same point as before: with no press to hold it, the pointer now counts as outside and
    // the opacity falls back to 200.
    popup->OnMouseMove({-50, -50});
    EXPECT_EQ(popup->m_nAppliedOpacity, 200);
}

TEST_F(PopupStateTest, OpacityIsPassedOnlyWhenItChanges) {
    Configure({});
    Play("open expand in");
    // The `in` before this has already raised the opacity from 200 to 255. Further moves inside
    // find it unchanged and pass nothing to the window.
    const size_t applied = host.alphas.size();
    popup->OnMouseMove({11, 11});
    popup->OnMouseMove({12, 12});
    EXPECT_EQ(host.alphas.size(), applied);
}

TEST_F(PopupStateTest, LeaveTrackingIsAskedForAgainWhenItIsNotInForce) {
    struct Row {
        const char* name;
        const char* events;
        // Counted from the "track" entries in the host's log. A move asks only when no tracking is
        // in force, so three moves in a row make one request; after it is lost, the next move
        // makes a second one.
        int asks; // requests for leave tracking
        int alpha;
        // Whether tracking is in force at the end. When it cannot start because the pointer is
        // over another window, the popup must act as if the leave had come, since no report will
        // ever follow.
        bool tracking;
    } rows[] = {
        {"entering asks once", "open expand in in in", 1, 255, true},
        {"the leave ends it", "open expand in out", 1, 200, false},
        {"tracking lost: the next move inside asks again, and the leave comes", "open expand in lost in out",
         2, 200, false},
        {"tracking lost: no move inside, no ask", "open expand in lost", 1, 255, false},
        {"pointer gone before tracking could start: it has left", "open expand elsewhere in", 1, 200, false},
        {"...and when it comes back it is tracked again", "open expand elsewhere in here in", 2, 255, true},
        {"during the fade as well", "open E E in lost in E out expand", 2, 200, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        Configure({});
        Play(row.events);
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "track"), row.asks);
        EXPECT_EQ(popup->m_nAppliedOpacity, row.alpha);
        // With the default opacity of 200, a value of 255 can only come from the pointer, so the
        // two must agree.
        EXPECT_EQ(popup->m_bMouseInside, row.alpha == 255);
        EXPECT_EQ(host.tracking, row.tracking);
    }
}

TEST_F(PopupStateTest, APointerGoneBeforeTrackingIsNotOverAnyItem) {
    Configure({});
    AddItem({0, 0, 20, 20});
    Play("open expand elsewhere");
    // The point lies on the item, yet the move must not light it up: without tracking nothing
    // would ever put it out again.
    popup->OnMouseMove({5, 5});
    EXPECT_EQ(popup->m_pHotItem, nullptr);
    EXPECT_FALSE(popup->m_bMouseInside);
}

TEST_F(PopupStateTest, APressedItemStaysPressedAndHotWhileTrackingCannotStart) {
    Configure({});
    CPopupItem* item = AddItem({0, 0, 20, 20});
    Play("open expand");
    popup->OnMouseMove({5, 5});
    popup->OnLButtonDown({5, 5});
    // The next move finds the tracking gone and cannot start it again. Without the press this
    // would count as a leave; with it, the capture still brings the release, so the item stays as
    // it is.
    Play("lost elsewhere");
    popup->OnMouseMove({6, 6});
    EXPECT_EQ(popup->m_pPressedItem, item);
    EXPECT_EQ(popup->m_pHotItem, item);
    EXPECT_EQ(popup->m_nAppliedOpacity, 255);
    host.notifications.clear();
    popup->OnLButtonUp({6, 6});
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].item, item);
}

// A fade only changes the opacity: the window is placed, shown and painted
// once, by the first frame; slides and unfolds move and repaint it at every
// step.
TEST_F(PopupStateTest, AFadePaintsOnceAndSlidesRepaintEveryStep) {
    const Config timed{AnimateFade, 500, 5000, 200};
    struct Row {
        const char* name;
        Config config;
        const char* events;
        // Slides and unfolds come to 17: the first frame placed at the opening and one for each of
        // the 16 steps.
        int moves; // each one repaints and paints at once
        // Opacities passed to the window. The reversed fade gives 31 for the opening, 2 for the
        // collapse ticks, then 255 as the pointer enters and 200 as it leaves. Slides give none,
        // as they run at 255 throughout, which is also the value the popup starts from.
        size_t alphas;
    } rows[] = {
        {"fade in", {}, "open expand", 1, 31},
        {"fade in and out", timed, "open expand D collapse", 1, 31 + 31},
        {"fade out reversed by the pointer", timed, "open expand D C C in out", 1, 31 + 2 + 2},
        {"press during the fade", {}, "open E E down", 1, 3},
        {"slide in", {AnimateSlide, 256, 0, 255}, "open expand", 17, 0},
        {"unfold in", {AnimateUnfold, 256, 0, 255}, "open expand", 17, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        Configure(row.config);
        Play(row.events);
        EXPECT_EQ(host.moves, row.moves);
        // A repaint and an immediate update go with every move and with nothing else here, so all
        // three counts must be equal.
        EXPECT_EQ(host.repaints, row.moves);
        EXPECT_EQ(host.updates, row.moves);
        EXPECT_EQ(host.alphas.size(), row.alphas);
    }
}

TEST_F(PopupStateTest, AfterTheFadeOnlyAChangeOfWhatItShowsRepaints) {
    Configure({});
    AddItem({0, 0, 20, 20});
    Play("open expand");
    const int painted = host.repaints;
    // The opacity changes to 255 with this move, but that needs no painting.
    popup->OnMouseMove({50, 50}); // over the face: nothing lights up
    popup->OnMouseMove({60, 50});
    EXPECT_EQ(host.repaints, painted);
    popup->OnMouseMove({5, 5}); // the item turns hot
    EXPECT_EQ(host.repaints, painted + 1);
    popup->OnMouseMove({6, 6});
    EXPECT_EQ(host.repaints, painted + 1);
    Play("out");
    // Leaving puts out the hot item, which is the second change of what is shown.
    EXPECT_EQ(host.repaints, painted + 2);
    EXPECT_EQ(host.moves, 1);
}

} // namespace

namespace {

// A moved corner takes the window along at once when it stands, during a
// fade and a slide alike, and only later when it has not been shown yet.
TEST_F(PopupStateTest, MovedAnchorTakesTheWindowAlong) {
    Configure({});
    popup->StartOpening();
    // Called between the opening and the first step: the new corner is only remembered. The popup
    // then appears at 1200 - 329 = 871 and 700 - 78 = 622.
    popup->MoveAnchor(1200, 700);
    EXPECT_EQ(host.moves, 0); // unseen until its first step
    RunTimer(EXPAND_TIMER);
    EXPECT_EQ(host.rect, (Rect{871, 622, 1200, 700}));
    EXPECT_EQ(popup->FullRect(), (Rect{871, 622, 1200, 700}));
    popup->MoveAnchor(1280, 800);
    EXPECT_EQ(host.rect, kFull);
    EXPECT_EQ(popup->m_nState, PopupShowing);

    Reset();
    Configure({AnimateSlide, 256, 0, 255});
    popup->StartOpening();
    // Half of the 16 steps, so that the corner moves while the slide is under way.
    for (int i = 0; i < 8; ++i)
        popup->OnTimer(EXPAND_TIMER);
    const Rect halfway = host.rect;
    popup->MoveAnchor(1280, 700);
    // The frame reached so far is shifted as a whole, 100 up, and the steps left lead to a target
    // shifted by the same amount.
    EXPECT_EQ(host.rect, halfway.Offset(0, -100));
    RunTimer(EXPAND_TIMER);
    EXPECT_EQ(host.rect, kFull.Offset(0, -100));
}

// Another size (its monitor's DPI changed) keeps the anchor, the state and
// the opacity: a standing popup shows at the new size at once, a fade goes
// on at it, a slide keeps its share of the way, and a popup not shown yet
// shows at it when it first does.
TEST_F(PopupStateTest, ResizeKeepsAnchorStateAndProgress) {
    // Right and bottom edges stay at 1280 and 800; only left and top follow the size: 1280 - 494 =
    // 786 and 800 - 117 = 683, then 1280 - 658 = 622 and 800 - 156 = 644.
    const Rect full144{786, 683, 1280, 800};
    const Rect full192{622, 644, 1280, 800};

    Configure({});
    popup->StartOpening();
    RunTimer(EXPAND_TIMER);
    ASSERT_EQ(popup->m_nState, PopupShowing);
    const size_t alphas = host.alphas.size();
    const int updates = host.updates;
    popup->Resize(494, 117);
    EXPECT_EQ(host.rect, full144);
    EXPECT_EQ(popup->FullRect(), full144);
    EXPECT_EQ(popup->m_nState, PopupShowing);
    EXPECT_EQ(host.alphas.size(), alphas);
    // Painted once more, at once, while no opacity is passed again.
    EXPECT_EQ(host.updates, updates + 1);
    const int moves = host.moves;
    // The size it already has: nothing is moved.
    popup->Resize(494, 117);
    EXPECT_EQ(host.moves, moves);
    // Back at the old size: the old place, exactly.
    popup->Resize(329, 78);
    EXPECT_EQ(host.rect, kFull);

    Reset();
    Configure({});
    popup->StartOpening();
    // Ten of the 31 steps. A fade has its full size from the first step, so the new size shows in
    // full right away and only the opacity has a way to go.
    for (int i = 0; i < 10; ++i)
        popup->OnTimer(EXPAND_TIMER);
    popup->Resize(658, 156);
    EXPECT_EQ(host.rect, full192);
    EXPECT_EQ(popup->m_nState, PopupExpanding);
    RunTimer(EXPAND_TIMER);
    EXPECT_EQ(host.rect, full192);
    EXPECT_EQ(host.alphas.back(), 200);
    EXPECT_EQ(popup->m_nState, PopupShowing);

    Reset();
    Configure({AnimateSlide, 256, 0, 255});
    popup->StartOpening();
    for (int i = 0; i < 8; ++i)
        popup->OnTimer(EXPAND_TIMER);
    const Rect halfway = host.rect;
    // Makes sure that the slide is really part of the way; at no height or full height the doubled
    // value checked below would prove little.
    ASSERT_GT(halfway.Height(), 0);
    ASSERT_LT(halfway.Height(), 78);
    popup->Resize(658, 156);
    // 156 is twice 78, so the height reached so far doubles, measured up from the bottom edge at
    // 800.
    EXPECT_EQ(host.rect, (Rect{622, 800 - 2 * halfway.Height(), 1280, 800}));
    RunTimer(EXPAND_TIMER);
    EXPECT_EQ(host.rect, full192);

    Reset();
    Configure({});
    popup->StartOpening();
    // Before the first step there is no window on show to move, so the size is only kept for
    // later.
    popup->Resize(494, 117);
    EXPECT_EQ(host.moves, 0);
    RunTimer(EXPAND_TIMER);
    EXPECT_EQ(host.rect, full144);
}

// Items taken away under a press (laid out anew) give the mouse back.
TEST_F(PopupStateTest, ClearingItemsUnderAPressReleasesTheMouse) {
    Configure({});
    AddItem({0, 0, 20, 20}, 7);
    popup->StartOpening();
    RunTimer(EXPAND_TIMER);
    // The pointer has to be over the item when the button goes down; that press is what takes the
    // mouse.
    Play("in down");
    ASSERT_TRUE(host.captured);
    popup->ClearItems();
    EXPECT_FALSE(host.captured);
    // The release arrives after its item is gone: it must find no pressed item and report no
    // click.
    Play("up");
    EXPECT_TRUE(std::none_of(host.notifications.begin(), host.notifications.end(),
                             [](const auto& n) { return n.code == PN_ITEM_CLICKED; }));
}

} // namespace
