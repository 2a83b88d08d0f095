#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "owner_window.h"
#include "reminders/popup/theme_gradient.h"
#include "reminders/reminder_popup.h"

// Reminders fading in together: one timer steps them all, a step changes
// only the opacity, and each popup is painted once unless what it shows
// changes.
namespace {

// The reminders' painter, counting the pictures it paints.
class CountingPainter : public CPopupThemeGradient {
  public:
    CountingPainter(const PopupPaintSource& source, int& paints)
        : CPopupThemeGradient(source), m_paints(paints) {}
    void PaintBackground(PopupCanvas& dc, Rect rect) override {
        ++m_paints;
        CPopupThemeGradient::PaintBackground(dc, rect);
    }

  private:
    int& m_paints;
};

// A reminder as the program makes one, opened on the test's resources,
// whose painter counts.
struct CountedReminder {
    CountedReminder(OwnerWindow& owner, const std::vector<Rect>& occupied) : popup(owner.resources) {
        FillReminderPopup(popup.Core(), ::GetModuleHandleW(nullptr), kReminderIcons, AnnaTexts(), false);
        popup.Core().m_pPainter = std::make_unique<CountingPainter>(owner.resources, paints);
        PlaceReminderPopup(popup.Core(), occupied, kReminderPopupWidth, kReminderPopupHeight);
    }
    HWND Hwnd() const { return popup.GetSafeHwnd(); }
    RECT WindowRect() const {
        RECT rc{};
        ::GetWindowRect(Hwnd(), &rc);
        return rc;
    }

    int paints = 0;
    CPopupControl popup;
};

bool Same(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

TEST(PopupFade, RemindersFadeOnOneTimerOnlyChangingTheirOpacityAndArePaintedOnce) {
    OwnerWindow owner;
    std::vector<std::unique_ptr<CountedReminder>> reminders;
    std::vector<Rect> occupied;
    for (int i = 0; i < 3; ++i) {
        reminders.push_back(std::make_unique<CountedReminder>(owner, occupied));
        ASSERT_TRUE(reminders.back()->popup.Open(owner.Hwnd()));
        occupied.push_back(reminders.back()->popup.Core().FullRect());
    }
    const HWND clock = owner.resources.ClockWindow();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(owner.resources.Clock().RunningPeriods(), std::vector<unsigned>{16});
    // A fade starts unseen: each window is shown and painted at its first step.
    for (const auto& r : reminders) {
        EXPECT_FALSE(::IsWindowVisible(r->Hwnd()));
        EXPECT_EQ(r->paints, 0);
    }
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& r : reminders)
            if (!::IsWindowVisible(r->Hwnd())) return false;
        return true;
    }));
    std::vector<RECT> places;
    for (const auto& r : reminders) {
        places.push_back(r->WindowRect());
        EXPECT_EQ(r->paints, 1) << "painted as it was shown";
    }

    // Each step: the same place, no new picture, a higher opacity.
    std::vector<int> last(reminders.size(), 0);
    ASSERT_TRUE(PumpUntil([&] {
        for (size_t i = 0; i < reminders.size(); ++i) {
            const int alpha = Alpha(reminders[i]->Hwnd());
            EXPECT_GE(alpha, last[i]) << i;
            last[i] = alpha;
            EXPECT_TRUE(Same(reminders[i]->WindowRect(), places[i])) << i;
        }
        for (const auto& r : reminders)
            if (r->popup.Core().m_nState != PopupShowing) return false;
        return true;
    }));
    PumpPending();
    for (size_t i = 0; i < reminders.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Alpha(reminders[i]->Hwnd()), 200);
        EXPECT_EQ(reminders[i]->paints, 1);
        // KillTimer fails for a timer that does not run: none does.
        for (UINT_PTR id : {EXPAND_TIMER, COLLAPSE_TIMER, DISPLAY_TIMER})
            EXPECT_FALSE(::KillTimer(reminders[i]->Hwnd(), id)) << id;
    }
    EXPECT_TRUE(owner.resources.Clock().RunningPeriods().empty());
    EXPECT_FALSE(::KillTimer(clock, 16)) << "the clock stands while nothing fades";
}

// The pointer moves as a user moves it; each step waits until the popup has
// seen it.
TEST(PopupFade, APopupIsPaintedAgainOnlyWhenWhatItShowsChanges) {
    OwnerWindow owner;
    CountedReminder reminder(owner, {});
    ASSERT_TRUE(reminder.popup.Open(owner.Hwnd()));
    const HWND hwnd = reminder.Hwnd();
    const CPopupCore& core = reminder.popup.Core();
    ASSERT_TRUE(PumpUntil([&] { return core.m_nState == PopupShowing; }));
    PumpPending();
    ASSERT_EQ(reminder.paints, 1);
    constexpr int kNoItem = 0;
    struct Step {
        const char* name;
        POINT at; // in the popup; (-1, -1): away from it
        int hot;  // identifier of the hot item
        int paints;
        int alpha;
    } steps[] = {
        {"over the face: opaque, the same picture", {290, 50}, kNoItem, 1, 255},
        {"on along the face", {290, 60}, kNoItem, 1, 255},
        {"onto the close button: it lights up", {315, 20}, ITEM_ID_CLOSE, 2, 255},
        {"within the close button", {316, 21}, ITEM_ID_CLOSE, 2, 255},
        {"onto the e-mail link: the button goes out, the link is underlined",
         {100, 66},
         ITEM_ID_MAIL,
         3,
         255},
        {"away: the link is plain again", {-1, -1}, kNoItem, 4, 200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.at.x < 0)
            ::SetCursorPos(0, 0);
        else
            PointAt(hwnd, step.at.x, step.at.y);
        EXPECT_TRUE(PumpUntil([&] {
            const int hot = core.m_pHotItem ? core.m_pHotItem->m_nID : kNoItem;
            return hot == step.hot && Alpha(hwnd) == step.alpha;
        }));
        PumpPending();
        EXPECT_EQ(reminder.paints, step.paints);
    }
    // A repaint request paints it again, and so does the system for a part
    // it needs drawn.
    reminder.popup.Core().Repaint();
    ::UpdateWindow(hwnd);
    EXPECT_EQ(reminder.paints, 5);
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(reminder.paints, 6);
}

} // namespace
