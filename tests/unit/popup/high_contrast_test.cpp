// The popups under the user's high-contrast setting: only system colours,
// whatever theme was asked for, and the switch as soon as the setting
// changes.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "popup_fakes.h"
#include "raster_canvas.h"
#include "recording_canvas.h"
#include "reminders/popup/popup_core.h"
#include "reminders/popup/popup_themes.h"
#include "reminders/popup/theme_high_contrast.h"

namespace {

// White on black, as the "High Contrast Black" scheme has it.
ColorSystemState HighContrastSystem() {
    ColorSystemState s = LunaSystem(u"NormalColor"); // a visual style that high contrast must override
    s.highContrast = true;
    s.sysColors[5] = MakeRgb(0, 0, 0);       // window
    s.sysColors[8] = MakeRgb(255, 255, 255); // window text
    s.sysColors[13] = MakeRgb(26, 235, 255); // highlight
    s.sysColors[14] = MakeRgb(0, 0, 0);      // highlight text
    s.sysColors[26] = MakeRgb(255, 255, 0);  // hot-track (links)
    return s;
}

// A source whose system state can change, as the real one's does when the
// setting is switched.
class SwitchableSource : public PopupPaintSource {
  public:
    explicit SwitchableSource(const ColorSystemState& s) : m_colors(std::make_unique<CColorManager>(s)) {}
    const CColorManager& Colors() const override { return *m_colors; }
    PopupFont IconTitleFont() const override { return TestIconTitleFont(); }
    void Switch(const ColorSystemState& s) { m_colors = std::make_unique<CColorManager>(s); }

  private:
    std::unique_ptr<CColorManager> m_colors;
};

// A line, a hot link with a colour of its own, an item with its own fill
// and frame, and a hot close button.
struct Popup {
    explicit Popup(const PopupPaintSource& source) : popup(host, source, {0, 0, 800, 600}) {
        popup.m_nWidth = 60;
        popup.m_nHeight = 40;
        CPopupItem* line = popup.AppendItem(std::make_unique<CPopupItem>(Rect{10, 10, 50, 20}, u"Hi"));
        line->m_bBold = true;
        line->m_bHyperLink = false;
        line->m_clrText = MakeRgb(1, 1, 1);
        CPopupItem* link = popup.AppendItem(std::make_unique<CPopupItem>(Rect{10, 20, 50, 30}, u"a@b"));
        link->m_clrText = MakeRgb(0, 61, 178);
        popup.AppendItem(
            std::make_unique<CPopupItem>(Rect{2, 30, 8, 36}, u"", MakeRgb(9, 9, 9), MakeRgb(8, 8, 8)));
        CPopupItem* close = popup.AppendItem(std::make_unique<CPopupItem>(Rect{44, 2, 58, 16}));
        popup.AttachIcon(*close, PopupIcon(9, 16, 16, nullptr), 1);
        close->m_bButton = true;
        close->m_nID = ITEM_ID_CLOSE;
        popup.m_pHotItem = link;
    }
    FakeHost host;
    CPopupCore popup;
};

TEST(HighContrast, EveryThemeGivesWayToTheSystemColours) {
    FakePaintSource source(HighContrastSystem());
    for (int theme : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(theme);
        const auto painter = CreatePainter(theme, source);
        EXPECT_NE(dynamic_cast<CPopupThemeHighContrast*>(painter.get()), nullptr);
    }
    FakePaintSource normal(LunaSystem(u"NormalColor"));
    EXPECT_EQ(dynamic_cast<CPopupThemeHighContrast*>(CreatePainter(2, normal).get()), nullptr);
}

TEST(HighContrast, WhatItDraws) {
    FakePaintSource source(HighContrastSystem());
    Popup p(source);
    p.popup.SelectTheme(2);
    RecordingCanvas dc;
    p.popup.Paint(dc);
    const std::vector<std::string> expected = {
        "fill (0,0,60,40) 000000",
        // two frames of window text, the outer and the one inside it
        "fill (0,0,59,1) FFFFFF",
        "fill (0,0,1,39) FFFFFF",
        "fill (59,0,60,40) FFFFFF",
        "fill (0,39,60,40) FFFFFF",
        "fill (1,1,58,2) FFFFFF",
        "fill (1,1,2,38) FFFFFF",
        "fill (58,1,59,39) FFFFFF",
        "fill (1,38,59,39) FFFFFF",
        // the items' own colours are passed over
        "text 'Hi' (10,10,50,20) fmt 0 w700 Tahoma FFFFFF",
        "text 'a@b' (10,20,50,30) fmt 0 w400 u Tahoma FFFF00",
        "icon #9 at 44,2",
    };
    EXPECT_EQ(dc.commands, expected);
}

TEST(HighContrast, HotAndPressedButtonsAreMarkedAsSelections) {
    FakePaintSource source(HighContrastSystem());
    Popup p(source);
    p.popup.SelectTheme(2);
    CPopupItem* close = p.popup.m_arrItems.back().get();
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        p.popup.m_pHotItem = close;
        p.popup.m_pPressedItem = pressed ? close : nullptr;
        RecordingCanvas dc;
        p.popup.Paint(dc);
        const auto face = std::find(dc.commands.begin(), dc.commands.end(), "fill (44,2,58,16) 1AEBFF");
        ASSERT_NE(face, dc.commands.end());
        EXPECT_EQ(*(face + 1), "fill (44,2,57,3) FFFFFF");
    }
}

// Compared with what the pixels can be: every pixel the painter leaves is
// one of the system's high-contrast colours, none of the visual style's.
TEST(HighContrast, EveryPixelIsASystemColour) {
    FakePaintSource source(HighContrastSystem());
    Popup p(source);
    p.popup.m_nWidth = 329;
    p.popup.m_nHeight = 78;
    p.popup.SelectTheme(2);
    p.popup.m_pHotItem = p.popup.m_arrItems.back().get();
    RasterCanvas dc(329, 78);
    p.popup.Paint(dc);
    const std::set<ColorRef> allowed = {MakeRgb(0, 0, 0), MakeRgb(255, 255, 255), MakeRgb(26, 235, 255)};
    for (int y = 0; y < 78; ++y)
        for (int x = 0; x < 329; ++x)
            ASSERT_EQ(allowed.count(dc.At(x, y)), 1u) << x << "," << y << " " << Hex(dc.At(x, y));
    EXPECT_EQ(dc.At(0, 0), MakeRgb(255, 255, 255));
    EXPECT_EQ(dc.At(1, 1), MakeRgb(255, 255, 255));
    EXPECT_EQ(dc.At(2, 2), MakeRgb(0, 0, 0));
    EXPECT_EQ(dc.At(328, 77), MakeRgb(255, 255, 255));
}

// The setting changes while the popup is open: selecting its theme again
// (what the window does on the change) draws it in the new colours, and
// back.
TEST(HighContrast, SwitchesBothWaysWhenTheThemeIsSelectedAgain) {
    SwitchableSource source(LunaSystem(u"NormalColor"));
    Popup p(source);
    p.popup.SelectTheme(2);
    auto firstFill = [&p] {
        RecordingCanvas dc;
        p.popup.Paint(dc);
        return dc.commands.front();
    };
    EXPECT_EQ(firstFill(), "vgrad (0,0,60,40) C4DAFA>9EBEF5");
    const int repaints = p.host.repaints;

    source.Switch(HighContrastSystem());
    p.popup.SelectTheme(p.popup.m_nTheme);
    EXPECT_EQ(firstFill(), "fill (0,0,60,40) 000000");
    EXPECT_GT(p.host.repaints, repaints);
    EXPECT_EQ(p.popup.m_nTheme, 2);

    source.Switch(LunaSystem(u"NormalColor"));
    p.popup.SelectTheme(p.popup.m_nTheme);
    EXPECT_EQ(firstFill(), "vgrad (0,0,60,40) C4DAFA>9EBEF5");
}

} // namespace
