/*
 * Paints the reminder popup into a pixel surface and judges the picture by reading its pixels
 * back. A test may change the popup's items first; Paint then draws them and returns the surface
 * to read. Fixed edges and dots are compared exactly as Rgb text, gradients through Near with a
 * tolerance, and text and icons by counting pixels against a threshold. The last test paints
 * nothing and looks at the items of a popup filled from a module without icons.
 */
#include <gtest/gtest.h>

#include "reminder_render.h"

namespace {

const COLORREF kFrame = RGB(0, 45, 150);
const COLORREF kLink = RGB(0, 61, 178);

// Pixels of ink (dark text) in a band of rows.
int Ink(const PixelSurface& s, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const COLORREF c = s.At(x, y);
            // The frame colour sums to 195 and the link colour to 239, so both count as ink: a
            // band must stay clear of the frame. The light face, such as 158+190+245 = 593, does
            // not count.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 250) ++count;
        }
    return count;
}

// The longest run of pixels of exactly one colour in any row of a band.
int LongestRun(const PixelSurface& s, COLORREF color, int top, int bottom) {
    int best = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0, run = 0; x < s.Width(); ++x) {
            // The run starts at 0 in each row, so it cannot carry over a row's end. The match is
            // exact: one blended pixel breaks the run.
            run = s.At(x, y) == color ? run + 1 : 0;
            best = std::max(best, run);
        }
    return best;
}

TEST(ReminderRender, GradientFrameBandAndGripper) {
    for (bool platform : {true, false}) {
        SCOPED_TRACE(platform ? "GradientFill" : "by hand");
        ReminderRender render(BlueStyle(), ThemeGradient, platform);
        const PixelSurface& s = render.Paint();
        for (POINT p : {POINT{0, 0}, {328, 0}, {0, 77}, {328, 77}, {164, 0}, {0, 40}})
            EXPECT_EQ(Rgb(s.At(p.x, p.y)), Rgb(kFrame)) << p.x << "," << p.y;
        // Face from RGB(196,218,250) under the band to RGB(158,190,245).
        EXPECT_TRUE(Near(s.At(5, 8), RGB(196, 218, 250), 4)) << Rgb(s.At(5, 8));
        EXPECT_TRUE(Near(s.At(5, 76), RGB(158, 190, 245), 4)) << Rgb(s.At(5, 76));
        // Band: rows 1 to 7, from RGB(89,135,214) toward the frame colour.
        EXPECT_TRUE(Near(s.At(5, 1), RGB(89, 135, 214), 2)) << Rgb(s.At(5, 1));
        // Row 7 is the band's last and stops just short of the frame colour, hence the wider
        // tolerance of 14.
        EXPECT_TRUE(Near(s.At(5, 7), RGB(13, 58, 159), 14)) << Rgb(s.At(5, 7));
        // Gripper dots from x 145 to 177.
        for (int x = 145; x <= 177; x += 4) {
            SCOPED_TRACE(x);
            EXPECT_EQ(Rgb(s.At(x, 2)), "40,50,71");
            EXPECT_EQ(Rgb(s.At(x + 1, 3)), "97,116,152");
            EXPECT_EQ(Rgb(s.At(x + 2, 4)), "249,249,251");
        }
        // The row of nine dots ends here: 181 is where a tenth would start, four past 177.
        EXPECT_NE(Rgb(s.At(143, 2)), "40,50,71");
        EXPECT_NE(Rgb(s.At(181, 2)), "40,50,71");
    }
}

TEST(ReminderRender, BothGradientPathsAgree) {
    ReminderRender platform(BlueStyle(), ThemeGradient, true), byHand(BlueStyle(), ThemeGradient, false);
    const PixelSurface& a = platform.Paint();
    const PixelSurface& b = byHand.Paint();
    for (int y = 0; y < 78; ++y) {
        // Column 3 lies left of the icon and the gripper, so nothing but the frame and the two
        // gradients is compared.
        EXPECT_TRUE(Near(a.At(3, y), b.At(3, y), 3))
            << "row " << y << ": " << Rgb(a.At(3, y)) << " / " << Rgb(b.At(3, y));
    }
}

TEST(ReminderRender, HeadlineIsBoldAndTheHotLinkUnderlinedInItsColour) {
    ReminderRender bold, plain;
    plain.Popup().m_arrItems[0]->m_bBold = false;
    const int boldInk = Ink(bold.Paint(), 46, 16, 270, 29);
    const int plainInk = Ink(plain.Paint(), 46, 16, 270, 29);
    EXPECT_GT(plainInk, 50);
    // Bold must add more than a tenth: 200 plain pixels would need at least 221 bold ones.
    EXPECT_GT(boldInk, plainInk + plainInk / 10);

    ReminderRender resting, hot;
    // Letter strokes alone may give short runs in the link colour, so the limit is 20 and not 0.
    EXPECT_LT(LongestRun(resting.Paint(), kLink, 55, 78), 20) << "no underline at rest";
    EXPECT_GE(LongestRun(hot.Paint(ReminderRender::Hot::Link), kLink, 55, 78), 40)
        << "underline in RGB(0,61,178)";
}

TEST(ReminderRender, IconsAndTheHotCloseButton) {
    ReminderRender render;
    const PixelSurface& resting = render.Paint();
    // Copied before the second Paint, because the same render is painted again below. The point
    // lies on the button's lower edge, which turns navy when hot.
    const COLORREF faceAtClose = resting.At(309, 29);
    int iconPixels = 0;
    // The face colour changes from row to row, so each pixel is compared with column 3 of its own
    // row, outside the icon.
    for (int y = 19; y < 51; ++y)
        for (int x = 7; x < 39; ++x)
            if (!Near(resting.At(x, y), resting.At(3, y), 8)) ++iconPixels;
    EXPECT_GT(iconPixels, 50) << "the woman's icon, drawn at 32 x 32";

    const PixelSurface& hot = render.Paint(ReminderRender::Hot::Close);
    EXPECT_EQ(Rgb(hot.At(308, 14)), "0,0,128");
    EXPECT_EQ(Rgb(hot.At(323, 29)), "0,0,128");
    int faces = 0;
    for (int y = 15; y < 29; ++y)
        for (int x = 309; x < 323; ++x)
            if (hot.At(x, y) == RGB(255, 238, 194)) ++faces;
    EXPECT_GT(faces, 10) << "hot face RGB(255,238,194) around the cross";
    EXPECT_NE(Rgb(faceAtClose), "0,0,128");
}

TEST(ReminderRender, MissingIconsLeaveTheirPlacesEmpty) {
    CPopupResources resources(BlueStyle());
    CPopupControl control(resources);
    CPopupCore& popup = control.Core();
    // A module without the icons.
    FillReminderPopup(popup, ::GetModuleHandleW(L"kernel32.dll"), kReminderIcons,
                      {u"A has birthday!", u"He's 3.", u"x", u""}, true);
    // Stops here on a wrong count, since items 3 and 4 are indexed next.
    ASSERT_EQ(popup.m_arrItems.size(), 5u);
    EXPECT_EQ(popup.IconOf(*popup.m_arrItems[3]), nullptr);
    EXPECT_EQ(popup.IconOf(*popup.m_arrItems[4]), nullptr);
    EXPECT_EQ(popup.m_arrItems[4]->m_nID, ITEM_ID_CLOSE);
}

} // namespace
