// What a popup offers to those who do not see it or do not want motion: its
// message as one line of text, and an appearance without animation.
#include <gtest/gtest.h>

#include <memory>

#include "popup_fakes.h"
#include "reminders/popup/popup_core.h"
#include "reminders/popup/popup_motion.h"
#include "reminders/popup/popup_text.h"

namespace {

TEST(PopupMessageText, CaptionsInOrderJoinedBySingleSpaces) {
    struct Row {
        const char* name;
        std::vector<std::u16string> captions;
        std::u16string expected;
    } rows[] = {
        {"no items", {}, u""},
        {"only icons", {u"", u""}, u""},
        {"one line", {u"Hello"}, u"Hello"},
        {"icons between lines are left out", {u"a b", u"", u"c", u""}, u"a b c"},
        {"first caption empty", {u"", u"x", u"y"}, u"x y"},
        {"text kept as written, ampersand and all", {u"Tom & Jerry", u"\u00c5sa"}, u"Tom & Jerry \u00c5sa"},
        {"spaces inside captions stay", {u" lead", u"trail "}, u" lead trail "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakePaintSource source;
        FakeHost host;
        CPopupCore popup(host, source, {0, 0, 800, 600});
        for (const auto& caption : row.captions)
            popup.AppendItem(std::make_unique<CPopupItem>(Rect{0, 0, 10, 10}, caption));
        EXPECT_EQ(PopupMessageText(popup), row.expected);
    }
}

TEST(PopupMotion, AnimationsOffMeansNoAnimation) {
    const PopupAnimation all[] = {AnimateNone, AnimateFade, AnimateSlide, AnimateUnfold};
    for (PopupAnimation wanted : all) {
        SCOPED_TRACE(wanted);
        EXPECT_EQ(AnimationFor(wanted, true), wanted);
        EXPECT_EQ(AnimationFor(wanted, false), AnimateNone);
    }
}

// A reminder's popup (fade, opacity 200) with animations off: shown at once
// at its full size and final opacity, no animation timer, showing at once.
TEST(PopupMotion, WithoutAnimationsTheReminderAppearsAtOnceAtItsOpacity) {
    FakePaintSource source;
    FakeHost host;
    CPopupCore popup(host, source, {0, 0, 1280, 800});
    popup.m_nWidth = 329;
    popup.m_nHeight = 78;
    popup.m_nOpacity = 200;
    popup.m_uDisplayTime = 0;
    popup.m_uAnimationTime = 500;
    popup.m_nAnimation = AnimationFor(AnimateFade, false);
    std::vector<PopupState> states;
    host.onNotify = [&](unsigned code, CPopupItem*) {
        if (code == PN_STATE_CHANGED) states.push_back(popup.m_nState);
    };
    popup.OnWindowCreated();
    ASSERT_TRUE(popup.StartOpening());
    EXPECT_EQ(states, (std::vector<PopupState>{PopupExpanding, PopupShowing}));
    EXPECT_EQ(host.alphas, std::vector<int>{200});
    EXPECT_EQ(host.rect, (Rect{951, 722, 1280, 800}));
    EXPECT_EQ(host.moves, 1);
    EXPECT_TRUE(host.timers.empty());
}

} // namespace
