/*
 * Compares what the popup painters draw with expected output, mostly as lists of command strings
 * from a recording canvas and once as pixels on a raster canvas. Whole popups are painted through
 * the popup core after a theme is selected, while the fixture calls the painter's item step
 * directly. Helper functions build the repeated parts of a list, such as frames, buttons and
 * gripper dots. Lists are compared in order, so a change in drawing order fails a test even when
 * the picture would look the same.
 */
#include <gtest/gtest.h>

#include "popup_fakes.h"
#include "raster_canvas.h"
#include "recording_canvas.h"
#include "reminders/popup/popup_core.h"
#include "reminders/popup/popup_themes.h"
#include "reminders/popup/theme_gradient.h"

namespace {

using Commands = std::vector<std::string>;

// The four one-pixel strips of a frame in drawing order: top, left, right, bottom. The light
// strips stop one pixel short, so the top right and bottom left corners take the dark colour. For
// {0,0,60,40} the boxes are (0,0,59,1), (0,0,1,39), (59,0,60,40) and (0,39,60,40).
Commands Frame(const Rect& r, const std::string& light, const std::string& dark) {
    using R = RecordingCanvas;
    return {"fill " + R::Box({r.left, r.top, r.right - 1, r.top + 1}) + " " + light,
            "fill " + R::Box({r.left, r.top, r.left + 1, r.bottom - 1}) + " " + light,
            "fill " + R::Box({r.right - 1, r.top, r.right, r.bottom}) + " " + dark,
            "fill " + R::Box({r.left, r.bottom - 1, r.right, r.bottom}) + " " + dark};
}

Commands operator+(Commands a, const Commands& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A small popup: a bold line, a hot link and a close button that is pressed
// while the pointer is elsewhere (so it shows its hot face).
struct SmallPopup {
    explicit SmallPopup(const ColorSystemState& system, int theme) : source(system) {
        popup.m_nWidth = 60;
        popup.m_nHeight = 40;
        CPopupItem* line = popup.AppendItem(std::make_unique<CPopupItem>(Rect{10, 10, 50, 20}, u"Hi"));
        line->m_bBold = true;
        line->m_bHyperLink = false;
        CPopupItem* link = popup.AppendItem(std::make_unique<CPopupItem>(Rect{10, 20, 50, 30}, u"a@b"));
        link->m_clrText = MakeRgb(0, 61, 178);
        CPopupItem* close = popup.AppendItem(std::make_unique<CPopupItem>(Rect{44, 2, 58, 16}));
        // Only the normal image is attached, so the button falls back to #9 although it shows its
        // hot face.
        popup.AttachIcon(*close, PopupIcon(9, 16, 16, nullptr), 1);
        close->m_bButton = true;
        close->m_nID = ITEM_ID_CLOSE;
        popup.m_pHotItem = link;
        popup.m_pPressedItem = close;
        popup.SelectTheme(theme);
    }
    Commands Paint() {
        RecordingCanvas dc;
        popup.Paint(dc);
        return dc.commands;
    }
    // The source and host come before the popup because its constructor takes both, and members
    // are built in declaration order.
    FakePaintSource source;
    FakeHost host;
    CPopupCore popup{host, source, {0, 0, 800, 600}};
};

// The items' part, the same in every theme but for the button's face.
Commands Items(const std::string& hotFace, const std::string& light, const std::string& dark) {
    // Colours are recorded as RRGGBB: 003DB2 is the link's (0, 61, 178). The w number is the
    // weight and u marks the underline, which only the hot link has.
    Commands c{"text 'Hi' (10,10,50,20) fmt 0 w700 Tahoma 000000",
               "text 'a@b' (10,20,50,30) fmt 0 w400 u Tahoma 003DB2"};
    // An empty hotFace stands for themes that fill no face; the button's frame and icon are still
    // expected.
    if (!hotFace.empty()) c.push_back("fill (44,2,58,16) " + hotFace);
    return c + Frame({44, 2, 58, 16}, light, dark) + Commands{"icon #9 at 44,2"};
}

// Nine dots, 4 pixels apart, each made of three boxes: a dark 2 by 2 square, a light one shifted
// by one pixel right and down, then the single pixel they share in a middle tone. The order
// matters, since the last box must cover the light square. With x 11 and top 1 the first dot fills
// (11,2,13,4), (12,3,14,5) and (12,3,13,4).
Commands Gripper(int x, int top) {
    Commands c;
    for (int i = 0; i < 9; ++i, x += 4) {
        c.push_back("fill " + RecordingCanvas::Box({x, top + 1, x + 2, top + 3}) + " 283247");
        c.push_back("fill " + RecordingCanvas::Box({x + 1, top + 2, x + 3, top + 4}) + " F9F9FB");
        c.push_back("fill " + RecordingCanvas::Box({x + 1, top + 2, x + 2, top + 3}) + " 617498");
    }
    return c;
}

TEST(Painters, WhatEachThemeDrawsForASmallPopup) {
    // Classic system colours: face D4D0C8, shadow 808080, highlight 0A246A;
    // derived 30 DBD8D1, 31 B6BDD2, 32 0A246A.
    const ColorSystemState classic = ClassicSystem();
    // Each row holds the complete list for one theme and colour state, with the popup's own parts
    // first and the items last, so the items lie on top of every band.
    struct Row {
        const char* name;
        ColorSystemState system;
        int theme;
        Commands expected;
    } rows[] = {
        {"classic", classic, ThemeClassic,
         Commands{"fill (0,0,60,40) D4D0C8"} + Frame({0, 0, 60, 40}, "FFFFFF", "808080") +
             Commands{"hgrad (1,1,59,23) 000080>18B4C0"} + Frame({2, 24, 58, 38}, "808080", "FFFFFF") +
             Frame({3, 25, 57, 37}, "FFFFFF", "808080") + Commands{"fill (4,26,34,36) 000080"} +
             Items("", "FFFFFF", "808080")},
        {"flat", classic, ThemeFlat,
         Commands{"fill (0,0,60,40) DBD8D1"} + Frame({0, 0, 60, 40}, "808080", "808080") +
             Commands{"hgrad (1,1,59,23) 000080>18B4C0", "fill (2,24,32,38) 000080"} +
             Items("B6BDD2", "0A246A", "0A246A")},
        {"gradient without visual style", classic, ThemeGradient,
         Commands{"vgrad (0,0,60,40) F6F5F3>D4D0C8"} + Frame({0, 0, 60, 40}, "808080", "808080") +
             Commands{"vgrad (1,1,59,8) D4D0C8>808080"} + Gripper(11, 1) +
             Items("B6BDD2", "0A246A", "0A246A")},
        {"gradient, blue", LunaSystem(u"NormalColor"), ThemeGradient,
         Commands{"vgrad (0,0,60,40) C4DAFA>9EBEF5"} + Frame({0, 0, 60, 40}, "002D96", "002D96") +
             Commands{"vgrad (1,1,59,8) 5987D6>002D96"} + Gripper(11, 1) +
             Items("FFEEC2", "000080", "000080")},
        // The third band runs past the body and the fourth is empty.
        {"soft", classic, ThemeSoft,
         Frame({0, 0, 60, 40}, "A6B4CF", "455690") + Frame({1, 1, 59, 39}, "FFFFFF", "CFDEF4") +
             Commands{"vgrad (2,2,58,14) CFD7EC>FFFFFF", "vgrad (2,14,58,25) FFFFFF>CFDDF4",
                      "vgrad (2,25,58,42) CFDDF4>FFFFFF"} +
             Frame({2, 24, 58, 38}, "728EB8", "B9C9EF") + Items("C2EEFF", "728EB8", "728EB8")},
        {"plain, any other number", classic, 7,
         Commands{"fill (0,0,60,40) D4D0C8"} + Frame({0, 0, 60, 40}, "808080", "808080") +
             Items("", "FFFFFF", "808080")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SmallPopup p(row.system, row.theme);
        // The number is kept as given, even 7, which gets the plain look.
        EXPECT_EQ(p.popup.m_nTheme, row.theme);
        EXPECT_EQ(p.Paint(), row.expected);
    }
}

// Reads the theme's colours straight from the object, without painting. The three Luna schemes
// have fixed colours, while the row without a visual style expects them to come from the system
// colours.
TEST(Painters, GradientLookPerVisualScheme) {
    const ColorRef hot = MakeRgb(255, 238, 194), pressed = MakeRgb(254, 128, 62);
    const ColorSystemState classic = ClassicSystem();
    // Gives the expected colours of the last row by index, so that row follows whatever the colour
    // manager derives from the classic state.
    const CColorManager plain(classic);
    struct Row {
        const char* name;
        ColorSystemState system;
        ColorRef top, bottom, frame, bandTop, bandBottom, hotFace, hotFrame, pressedFace, pressedFrame;
    } rows[] = {
        {"blue", LunaSystem(u"NormalColor"), MakeRgb(196, 218, 250), MakeRgb(158, 190, 245),
         MakeRgb(0, 45, 150), MakeRgb(89, 135, 214), MakeRgb(0, 45, 150), hot, MakeRgb(0, 0, 128), pressed,
         MakeRgb(0, 0, 128)},
        {"olive", LunaSystem(u"HomeStead"), MakeRgb(242, 241, 228), MakeRgb(217, 217, 167),
         MakeRgb(96, 128, 88), MakeRgb(120, 142, 111), MakeRgb(73, 91, 67), hot, MakeRgb(63, 93, 56), pressed,
         MakeRgb(63, 93, 56)},
        {"silver", LunaSystem(u"Metallic"), MakeRgb(243, 243, 247), MakeRgb(215, 215, 229),
         MakeRgb(124, 124, 148), MakeRgb(168, 167, 191), MakeRgb(119, 118, 151), hot, MakeRgb(75, 75, 111),
         pressed, MakeRgb(75, 75, 111)},
        {"none", classic, MixColors(plain.GetColor(15), plain.GetColor(5), 215), plain.GetColor(15),
         plain.GetColor(16), plain.GetColor(15), plain.GetColor(16), plain.GetColor(31), plain.GetColor(32),
         plain.GetColor(33), plain.GetColor(32)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FakePaintSource source(row.system);
        const CPopupThemeGradient g(source);
        EXPECT_EQ(Hex(g.m_clrBackground.Light()), Hex(row.top));
        EXPECT_EQ(Hex(g.m_clrBackground.Dark()), Hex(row.bottom));
        EXPECT_EQ(Hex(g.m_clrFrame.Light()), Hex(row.frame));
        EXPECT_EQ(Hex(g.m_clrFrame.Dark()), Hex(row.frame));
        EXPECT_EQ(Hex(g.m_clrGripper.Light()), Hex(row.bandTop));
        EXPECT_EQ(Hex(g.m_clrGripper.Dark()), Hex(row.bandBottom));
        EXPECT_EQ(Hex(g.m_clrButtonHot), Hex(row.hotFace));
        EXPECT_EQ(Hex(g.m_clrButtonHotBorder.Light()), Hex(row.hotFrame));
        EXPECT_EQ(Hex(g.m_clrButtonHotBorder.Dark()), Hex(row.hotFrame));
        EXPECT_EQ(Hex(g.m_clrButtonPressed), Hex(row.pressedFace));
        EXPECT_EQ(Hex(g.m_clrButtonPressedBorder.Light()), Hex(row.pressedFrame));
        EXPECT_EQ(Hex(g.m_clrDefaultText), Hex(source.Colors().GetColor(18)));
        EXPECT_EQ(g.m_fntText, TestIconTitleFont());
    }
}

TEST(Painters, ReminderSizedGradientPopupOnPixels) {
    const FakePaintSource source(LunaSystem(u"NormalColor"));
    FakeHost host;
    CPopupCore popup(host, source, {0, 0, 800, 600});
    popup.m_nWidth = 329;
    popup.m_nHeight = 78;
    popup.SelectTheme(ThemeGradient);
    RasterCanvas dc(329, 78);
    popup.Paint(dc);
    const ColorRef frame = MakeRgb(0, 45, 150);
    for (Point p : {Point{0, 0}, {328, 0}, {0, 77}, {328, 77}, {164, 77}, {0, 40}, {328, 40}})
        EXPECT_EQ(Hex(dc.At(p.x, p.y)), Hex(frame)) << p.x << "," << p.y;
    // The band fills rows 1 to 7 inside the frame, the face starts at row 8.
    EXPECT_EQ(Hex(dc.At(1, 1)), Hex(MakeRgb(89, 135, 214)));
    // Row 7 is the last of the band's 7 rows, so it is step 6 of 7 counted from row 1; x 327 is
    // the last column inside the frame.
    EXPECT_EQ(Hex(dc.At(327, 7)), Hex(GradientColorAt(MakeRgb(89, 135, 214), frame, 6, 7)));
    // The face gradient is measured over the full height of 78 from row 0, although the frame and
    // band cover its first rows, so row 8 is step 8 of 78.
    EXPECT_EQ(Hex(dc.At(1, 8)), Hex(GradientColorAt(MakeRgb(196, 218, 250), MakeRgb(158, 190, 245), 8, 78)));
    EXPECT_EQ(Hex(dc.At(1, 76)),
              Hex(GradientColorAt(MakeRgb(196, 218, 250), MakeRgb(158, 190, 245), 76, 78)));
    // Nine dots from x 145 to 177, 4 pixels apart: dark, middle tone where
    // the light square overlaps it, light below right.
    for (int i = 0; i < 9; ++i) {
        const int x = 145 + 4 * i;
        SCOPED_TRACE(x);
        EXPECT_EQ(Hex(dc.At(x, 2)), "283247");
        EXPECT_EQ(Hex(dc.At(x + 1, 2)), "283247");
        EXPECT_EQ(Hex(dc.At(x, 3)), "283247");
        EXPECT_EQ(Hex(dc.At(x + 1, 3)), "617498");
        EXPECT_EQ(Hex(dc.At(x + 2, 3)), "F9F9FB");
        EXPECT_EQ(Hex(dc.At(x + 2, 4)), "F9F9FB");
        EXPECT_EQ(Hex(dc.At(x + 1, 4)), "F9F9FB");
    }
    // 144 lies just left of the first dot and 181 is where a tenth would start.
    EXPECT_NE(Hex(dc.At(144, 2)), "283247");
    EXPECT_NE(Hex(dc.At(181, 2)), "283247");
}

TEST(Painters, GripperOfANarrowPopupStartsAtTwo) {
    // At width 60 the dots start at 11 and at width 329 they start at 145, which is half the width
    // less 19. By that sum 41 gives 20 - 19 = 1 and 20 gives 10 - 19 = -9, and both start at 2
    // instead.
    for (int width : {41, 20}) {
        SCOPED_TRACE(width);
        const FakePaintSource source(LunaSystem(u"NormalColor"));
        FakeHost host;
        CPopupCore popup(host, source, {0, 0, 800, 600});
        popup.m_nWidth = width;
        popup.m_nHeight = 30;
        popup.SelectTheme(ThemeGradient);
        RecordingCanvas dc;
        popup.Paint(dc);
        // All nine dots are expected even at width 20, where the last one reaches x 36 and lies
        // past the popup's right edge.
        const Commands dots = Gripper(2, 1);
        ASSERT_GE(dc.commands.size(), dots.size());
        // The popup has no items, so the gripper's 27 commands are the last ones; the size check
        // above keeps the iterator within the list.
        EXPECT_EQ(Commands(dc.commands.end() - static_cast<long>(dots.size()), dc.commands.end()), dots);
    }
}

// One item painted by the blue gradient painter.
class PaintItemTest : public ::testing::Test {
  protected:
    PaintItemTest() : source(LunaSystem(u"NormalColor")) { popup.SelectTheme(ThemeGradient); }

    CPopupItem* Add(Rect rect, std::u16string caption) {
        return popup.AppendItem(std::make_unique<CPopupItem>(rect, std::move(caption)));
    }
    // Paints one item through the painter, so no background, popup frame or gripper is in the
    // list. Hot and pressed are set through the popup's pointers, both reset on every call so that
    // nothing stays from the one before. lineHeight is the text height the canvas reports when the
    // painter measures.
    Commands Paint(CPopupItem* item, bool hot, bool pressed, int lineHeight = 26) {
        popup.m_pHotItem = hot ? item : nullptr;
        popup.m_pPressedItem = pressed ? item : nullptr;
        RecordingCanvas dc;
        dc.lineHeight = lineHeight;
        popup.m_pPainter->PaintItem(dc, popup, *item);
        return dc.commands;
    }

    FakePaintSource source;
    FakeHost host;
    CPopupCore popup{host, source, {0, 0, 800, 600}};
};

TEST_F(PaintItemTest, LinksUnderlineOnlyWhileHotAndWeightComesFromTheBoldFlag) {
    // The own font's weight of 700 holds only while the link is not hot: once hot, the weight
    // comes from m_bBold, which is off in those rows, so w400 is expected.
    PopupFont boldFont = TestIconTitleFont();
    boldFont.weight = 700;
    struct Row {
        const char* name;
        bool link, bold, ownBoldFont, hot;
        std::string expected;
    } rows[] = {
        {"link, not hot", true, false, false, false, "text 'T' (0,0,9,9) fmt 0 w400 Tahoma 000000"},
        {"link, hot", true, false, false, true, "text 'T' (0,0,9,9) fmt 0 w400 u Tahoma 000000"},
        {"bold hot link", true, true, false, true, "text 'T' (0,0,9,9) fmt 0 w700 u Tahoma 000000"},
        {"plain line, hot", false, false, false, true, "text 'T' (0,0,9,9) fmt 0 w400 Tahoma 000000"},
        {"bold line", false, true, false, false, "text 'T' (0,0,9,9) fmt 0 w700 Tahoma 000000"},
        {"own bold font, hot link", true, false, true, true, "text 'T' (0,0,9,9) fmt 0 w400 u Tahoma 000000"},
        {"own bold font, not hot", true, false, true, false, "text 'T' (0,0,9,9) fmt 0 w700 Tahoma 000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        popup.ClearItems();
        CPopupItem* item = Add({0, 0, 9, 9}, u"T");
        item->m_bHyperLink = row.link;
        item->m_bBold = row.bold;
        if (row.ownBoldFont) item->m_fntItem = boldFont;
        EXPECT_EQ(Paint(item, row.hot, false), Commands{row.expected});
    }
}

TEST_F(PaintItemTest, ButtonsAndIcons) {
    // Button colours of the blue style: face FFEEC2 / FE803E, frame 000080.
    const Commands hotFace = Commands{"fill (0,0,16,16) FFEEC2"} + Frame({0, 0, 16, 16}, "000080", "000080");
    const Commands pressedFace =
        Commands{"fill (0,0,16,16) FE803E"} + Frame({0, 0, 16, 16}, "000080", "000080");
    // The pressed look needs the item to be hot as well; pressed with the pointer away looks like
    // hot. A face and frame need m_bButton, while an item with just an icon still changes its
    // image. The caption is underlined when hot because the link flag stays at its default here.
    struct Row {
        const char* name;
        bool button, icon, hot, pressed;
        Commands expected;
    } rows[] = {
        {"button, hot and pressed", true, true, true, true, pressedFace + Commands{"icon #3 at 0,0"}},
        {"button, pressed, pointer away", true, true, false, true, hotFace + Commands{"icon #2 at 0,0"}},
        {"button, hot", true, true, true, false, hotFace + Commands{"icon #2 at 0,0"}},
        {"button at rest: only the icon", true, true, false, false, {"icon #1 at 0,0"}},
        {"icon item, hot: hot image, no face", false, true, true, false, {"icon #2 at 0,0"}},
        {"button without icon: face and caption", true, false, true, false,
         hotFace + Commands{"text 'X' (0,0,16,16) fmt 0 w400 u Tahoma 000000"}},
        {"button without icon at rest",
         true,
         false,
         false,
         false,
         {"text 'X' (0,0,16,16) fmt 0 w400 Tahoma 000000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        popup.ClearItems();
        // Images are dropped as well, so a row without an icon shows its caption and not a picture
        // from an earlier row.
        popup.m_pImageManager->Clear();
        CPopupItem* item = Add({0, 0, 16, 16}, u"X"); // an icon hides the caption
        item->m_bButton = row.button;
        if (row.icon) {
            // The handle equals the state number, 1 normal, 2 hot and 3 pressed, so the recorded
            // #n names the image chosen.
            popup.AttachIcon(*item, PopupIcon(1, 16, 16, nullptr), 1);
            popup.AttachIcon(*item, PopupIcon(2, 16, 16, nullptr), 2);
            popup.AttachIcon(*item, PopupIcon(3, 16, 16, nullptr), 3);
        }
        EXPECT_EQ(Paint(item, row.hot, row.pressed), row.expected);
    }
}

TEST_F(PaintItemTest, FillFrameOffsetCentringAndColours) {
    CPopupItem* item = Add({10, 10, 50, 40}, u"Two lines");
    item->m_bHyperLink = false;
    item->m_clrBack = MakeRgb(1, 2, 3);
    item->m_clrBorder = MakeRgb(4, 5, 6);
    // The two flags make 4 + 16 = 20. The measuring call carries 1024 more, hence 1044, and gets
    // the item's left and right edges with no height.
    item->m_nFormat = kTextVCenter | kTextWordBreak;
    // Centred: (10 + 40 - 26) / 2 = 12.
    const Commands centred = Commands{"fill (10,10,50,40) 010203"} +
                             Frame({10, 10, 50, 40}, "040506", "040506") +
                             Commands{"measure 'Two lines' (10,0,50,0) fmt 1044",
                                      "text 'Two lines' (10,12,50,40) fmt 20 w400 Tahoma 000000"};
    // Fill and frame come before the text, and centring moves only the top edge; the bottom stays
    // at 40.
    EXPECT_EQ(Paint(item, false, false), centred);
    // Vertical centring alone does not measure.
    item->m_clrBack = item->m_clrBorder = kColorNone;
    item->m_nFormat = kTextVCenter;
    item->m_clrText = MakeRgb(0, 61, 178);
    EXPECT_EQ(Paint(item, false, false), Commands{"text 'Two lines' (10,10,50,40) fmt 4 w400 Tahoma 003DB2"});
    // An odd sum truncates: (10 + 40 - 13) / 2 = 18.
    item->m_nFormat = kTextVCenter | kTextWordBreak;
    EXPECT_EQ(Paint(item, false, false, 13).back(),
              "text 'Two lines' (10,18,50,40) fmt 20 w400 Tahoma 003DB2");

    popup.ClearItems();
    CPopupItem* icon = Add({7, 19, 19, 31}, u"");
    popup.AttachIcon(*icon, PopupIcon(5, 32, 32, nullptr), 1);
    icon->m_nIconOffsetX = 2;
    icon->m_nIconOffsetY = -3;
    // 7 + 2 = 9 and 19 - 3 = 16: the offsets are added to the item's top left corner, and the size
    // difference between the 32 pixel icon and the 12 pixel item plays no part.
    EXPECT_EQ(Paint(icon, false, false), Commands{"icon #5 at 9,16"});
    // No icon, no caption: nothing.
    popup.m_pImageManager->Clear();
    // The item was given an icon earlier, but with the store empty nothing is found to draw.
    EXPECT_TRUE(Paint(icon, false, false).empty());
}

TEST_F(PaintItemTest, PaletteDisplayFillsGradientsWithTheirFirstColour) {
    popup.m_nWidth = 60;
    popup.m_nHeight = 40;
    RecordingCanvas dc;
    dc.bpp = 8;
    popup.Paint(dc);
    // Command 0 is the background, 1 to 4 are the frame's strips and 5 is the gripper band; the
    // check keeps the indexes within the list. C4DAFA and 5987D6 are the upper colours of the two
    // gradients.
    ASSERT_GE(dc.commands.size(), 6u);
    EXPECT_EQ(dc.commands[0], "fill (0,0,60,40) C4DAFA");
    EXPECT_EQ(dc.commands[5], "fill (1,1,59,8) 5987D6");
}

} // namespace
