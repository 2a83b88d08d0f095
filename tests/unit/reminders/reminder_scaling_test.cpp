/*
 * Checks that a reminder popup has the right size, item rectangles, icons and font at five DPI
 * values. A hand-made table holds the expected numbers and is itself checked against the rounding
 * formula, then ReminderSizes and a filled popup are compared with it. Further tests leave the age
 * line out, move a standing popup from one DPI to another, and stack several popups. The common
 * rule is that each number is scaled once from the 96-DPI layout; scaling a number already rounded
 * can be off by a pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "reminders/popup/popup_themes.h"
#include "reminders/reminder_popup.h"
#include "unit/popup/popup_fakes.h"

namespace {

// One row of expected values for a DPI. The popup's size and the icon sizes are in pixels, and the
// rectangles are relative to the popup.
struct Scaled {
    int dpi;
    int width, height, personIcon, closeIcon;
    Rect headline, ageLine, dateLine, mail, person, close;
};

// Every rectangle of a reminder popup at each DPI, worked out by hand from
// the 96-DPI layout, each edge rounded to the nearest pixel, halves up.
const Scaled kTable[] = {
    {96,
     329,
     78,
     32,
     16,
     {46, 16, 270, 41},
     {46, 29, 270, 54},
     {46, 42, 270, 92},
     {46, 55, 270, 130},
     {7, 19, 19, 31},
     {308, 14, 324, 30}},
    {120,
     411,
     98,
     40,
     20,
     {58, 20, 338, 51},
     {58, 36, 338, 68},
     {58, 53, 338, 115},
     {58, 69, 338, 163},
     {9, 24, 24, 39},
     {385, 18, 405, 38}},
    {144,
     494,
     117,
     48,
     24,
     {69, 24, 405, 62},
     {69, 44, 405, 81},
     {69, 63, 405, 138},
     {69, 83, 405, 195},
     {11, 29, 29, 47},
     {462, 21, 486, 45}},
    {192,
     658,
     156,
     64,
     32,
     {92, 32, 540, 82},
     {92, 58, 540, 108},
     {92, 84, 540, 184},
     {92, 110, 540, 260},
     {14, 38, 38, 62},
     {616, 28, 648, 60}},
    {288,
     987,
     234,
     96,
     48,
     {138, 48, 810, 123},
     {138, 87, 810, 162},
     {138, 126, 810, 276},
     {138, 165, 810, 390},
     {21, 57, 57, 93},
     {924, 42, 972, 90}},
};

// Adding 0.5 and taking the floor sends halves up: 46 at 120 DPI is 57.5 and becomes 58, while 329
// is 411.25 and becomes 411.
int Round96(int v, int dpi) {
    return static_cast<int>(std::floor(v * dpi / 96.0 + 0.5));
}

// The edges are rounded one by one, not the width and height, so a size can differ by a pixel. The
// age line at 120 DPI runs from 36 (36.25) to 68 (67.5), 32 rows, though 25 scaled on its own
// gives 31.
Rect Round96(const Rect& r, int dpi) {
    return {Round96(r.left, dpi), Round96(r.top, dpi), Round96(r.right, dpi), Round96(r.bottom, dpi)};
}

class ReminderScaling : public ::testing::Test {
  protected:
    // Clears first, so it can be called repeatedly on the shared popup. The icons are 1 by 1 on
    // purpose of the checks: the item rectangles have to come from the scale and not from the
    // image size.
    void Fill(int dpi, const std::u16string& ageLine = u"She's 38.") {
        popup.ClearItems();
        FillReminderPopup(popup,
                          {u"Anna Example has birthday!", ageLine, u"Date of birth: 7 March 1985", u"a@b.c"},
                          PopupIcon(134, 1, 1, nullptr), PopupIcon(133, 1, 1, nullptr), PopupScale(dpi));
    }

    // Source and host come before the popup, which is constructed with them.
    FakePaintSource source{LunaSystem(u"NormalColor")};
    FakeHost host;
    // Large enough for the biggest case: three popups at 288 DPI take 3 * 234 = 702 rows of the
    // 1600.
    CPopupCore popup{host, source, {0, 0, 2560, 1600}};
};

TEST_F(ReminderScaling, EveryRectangleAtEachDpi) {
    for (const Scaled& row : kTable) {
        SCOPED_TRACE(row.dpi);
        // The table itself is the 96-DPI layout, rounded.
        const Scaled& base = kTable[0];
        EXPECT_EQ(row.width, Round96(base.width, row.dpi));
        EXPECT_EQ(row.height, Round96(base.height, row.dpi));
        // Pointers to members let one loop compare the same rectangle in both rows.
        for (const auto member : {&Scaled::headline, &Scaled::ageLine, &Scaled::dateLine, &Scaled::mail,
                                  &Scaled::person, &Scaled::close})
            EXPECT_EQ(row.*member, Round96(base.*member, row.dpi));

        const ReminderPopupSizes sizes = ReminderSizes(PopupScale(row.dpi));
        EXPECT_EQ(sizes.width, row.width);
        EXPECT_EQ(sizes.height, row.height);
        EXPECT_EQ(sizes.personIcon, row.personIcon);
        EXPECT_EQ(sizes.closeIcon, row.closeIcon);

        Fill(row.dpi);
        // ASSERT, because the loop below indexes six items.
        ASSERT_EQ(popup.m_arrItems.size(), 6u);
        EXPECT_EQ(popup.m_nWidth, row.width);
        EXPECT_EQ(popup.m_nHeight, row.height);
        const Rect expected[] = {row.headline, row.ageLine, row.dateLine, row.mail, row.person, row.close};
        for (size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(popup.m_arrItems[i]->m_rcItem, expected[i]) << "item " << i;
        EXPECT_EQ(popup.m_pPainter->Scale().Dpi(), row.dpi);
        EXPECT_EQ(popup.m_nTheme, ThemeGradient);
        // The fake's icon-title font is -11 at 96 DPI.
        EXPECT_EQ(popup.m_pPainter->m_fntText.height, -Round96(11, row.dpi));
    }
}

// Without an age line the lower lines take its place: their 96-DPI places,
// one line up, scaled.
TEST_F(ReminderScaling, LinesMovedUpAreScaledFromTheirMovedPlace) {
    // Move up first, then scale. At 120 DPI the date's top is 29 scaled, 36.25, so 36; taking the
    // scaled top 53 and subtracting a scaled step of 16 would give 37.
    for (const Scaled& row : kTable) {
        SCOPED_TRACE(row.dpi);
        Fill(row.dpi, u"");
        ASSERT_EQ(popup.m_arrItems.size(), 5u);
        EXPECT_EQ(popup.m_arrItems[1]->m_rcItem, Round96(Rect{46, 29, 270, 79}, row.dpi));
        EXPECT_EQ(popup.m_arrItems[2]->m_rcItem, Round96(Rect{46, 42, 270, 117}, row.dpi));
    }
}

// Returns a reference into the static table, so no copy is made. A DPI without a row throws and
// fails the test, instead of comparing with the wrong numbers.
const Scaled& At(int dpi) {
    for (const Scaled& row : kTable)
        if (row.dpi == dpi) return row;
    throw std::out_of_range("no row for this DPI");
}

// A popup standing at one DPI laid out anew at another has exactly what a
// popup filled at the new DPI has: the size, every rectangle (scaled from
// the 96-DPI layout, not from the old one: 120 to 144 shows the
// difference), the painter's scale and font, and the icons made for the new
// size. It keeps its corner, its state and its opacity.
TEST_F(ReminderScaling, StandingPopupLaidOutAnewAtAnotherDpi) {
    // 120 to 144 shows a double scaling: the left edge 46 is 58 at 120, and 58 * 1.2 = 69.6 would
    // give 70, but 46 * 1.5 is 69. The pair 96 to 96 checks that laying out anew at the same DPI
    // changes nothing but the icons.
    const std::pair<int, int> changes[] = {{96, 144},  {144, 96},  {96, 192},  {192, 96},
                                           {120, 144}, {144, 120}, {144, 288}, {96, 96}};
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        // With and without the age line, since the moved-up lines must be kept when the popup is
        // laid out again.
        for (const std::u16string& ageLine : {std::u16string(u"She's 38."), std::u16string()}) {
            Fill(from, ageLine);
            popup.OnWindowCreated();
            popup.StartOpening();
            // Runs the opening by hand until its timer is gone. The limit of 100 ticks keeps a
            // popup that does not finish from hanging the test; the assertion after the loop then
            // reports it.
            for (int ticks = 0; host.timers.count(EXPAND_TIMER) && ticks < 100; ++ticks)
                popup.OnTimer(EXPAND_TIMER);
            ASSERT_EQ(popup.m_nState, PopupShowing);

            const Scaled& row = At(to);
            // The icons have other numbers (234 and 233 instead of 134 and 133), so the checks
            // below can tell that they were exchanged.
            RescaleReminderPopup(
                popup, {u"Anna Example has birthday!", ageLine, u"Date of birth: 7 March 1985", u"a@b.c"},
                PopupIcon(234, row.personIcon, row.personIcon, nullptr),
                PopupIcon(233, row.closeIcon, row.closeIcon, nullptr), PopupScale(to));
            EXPECT_EQ(popup.m_nWidth, row.width);
            EXPECT_EQ(popup.m_nHeight, row.height);
            // The bottom right corner stays in place and the popup grows or shrinks to the left
            // and upwards: at 144 DPI its top left is 2560 - 494 = 2066 and 1600 - 117 = 1483.
            EXPECT_EQ(host.rect, (Rect{2560 - row.width, 1600 - row.height, 2560, 1600}));
            EXPECT_EQ(popup.m_nState, PopupShowing);
            EXPECT_EQ(popup.m_nOpacity, kReminderOpacity);
            EXPECT_EQ(popup.m_nAnimation, AnimateFade);
            EXPECT_EQ(popup.m_pPainter->Scale().Dpi(), to);
            EXPECT_EQ(popup.m_pPainter->m_fntText.height, -Round96(11, to));

            // Copied now, because the refill further down replaces the items.
            std::vector<Rect> rescaled;
            for (const auto& item : popup.m_arrItems)
                rescaled.push_back(item->m_rcItem);
            // Guards the subtraction below: with fewer than two items the unsigned index would
            // wrap around.
            ASSERT_GE(rescaled.size(), 2u);
            // Counted from the end, as the number of lines before the icon depends on the age
            // line.
            const CPopupItem& person = *popup.m_arrItems[rescaled.size() - 2];
            const CPopupItem& close = *popup.m_arrItems[rescaled.size() - 1];
            EXPECT_EQ(person.m_rcItem, row.person);
            EXPECT_EQ(close.m_rcItem, row.close);
            ASSERT_NE(popup.IconOf(person), nullptr);
            ASSERT_NE(popup.IconOf(close), nullptr);
            EXPECT_EQ(popup.IconOf(person)->Image(false, false), 234u);
            EXPECT_EQ(popup.IconOf(close)->Image(false, false), 233u);
            EXPECT_EQ(close.m_nID, ITEM_ID_CLOSE);

            // The same as a popup filled at the new DPI from the start.
            Fill(to, ageLine);
            std::vector<Rect> fresh;
            for (const auto& item : popup.m_arrItems)
                fresh.push_back(item->m_rcItem);
            EXPECT_EQ(rescaled, fresh);
        }
    }
}

// Popups opened one after another stack one scaled height apart.
TEST_F(ReminderScaling, StackingStepIsTheScaledHeight) {
    // Three popups fill the column from the bottom. At 288 DPI their tops are 1600 - 234 = 1366,
    // then 1132 and 898, with no gap and no overlap.
    for (const Scaled& row : kTable) {
        SCOPED_TRACE(row.dpi);
        const Rect work{0, 0, 2560, 1600};
        std::vector<std::unique_ptr<CPopupCore>> open;
        for (int i = 0; i < 3; ++i) {
            auto next = std::make_unique<CPopupCore>(host, source, work);
            // Rebuilt for each popup from those already open, since placing a new one depends on
            // the places taken.
            std::vector<Rect> occupied;
            for (const auto& o : open)
                occupied.push_back(o->FullRect());
            PlaceReminderPopup(*next, occupied, row.width, row.height);
            // The size is stored after placing and before FullRect is read, so that the rectangle
            // has the scaled width and height, both here and in the next round's list.
            next->m_nWidth = row.width;
            next->m_nHeight = row.height;
            EXPECT_EQ(next->FullRect(),
                      (Rect{2560 - row.width, 1600 - (i + 1) * row.height, 2560, 1600 - i * row.height}));
            open.push_back(std::move(next));
        }
    }
}

} // namespace
