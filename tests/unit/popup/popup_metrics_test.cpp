/*
 * Checks that sizes worked out at 96 DPI are scaled with one rounding rule, from the bare
 * arithmetic up to what the themes draw. MulDivRounded and PopupScale are tested on numbers first;
 * then popups are painted at several DPIs on a canvas that records commands as text, and in places
 * on one that holds pixels. Expected sizes come from RoundedQuotient or from tables of numbers, so
 * a mistake in the scaling code cannot hide in the expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "popup_fakes.h"
#include "raster_canvas.h"
#include "recording_canvas.h"
#include "reminders/popup/popup_core.h"
#include "reminders/popup/popup_metrics.h"
#include "reminders/popup/popup_themes.h"

namespace {

// Rounding to nearest with halves away from zero, in floating point: the
// rule MulDiv follows, computed another way.
int RoundedQuotient(long long a, long long b, long long c) {
    const long double q =
        static_cast<long double>(a) * static_cast<long double>(b) / static_cast<long double>(c);
    // Negative values are rounded as positive ones and negated again: -1.5 becomes -2, whereas
    // floor(-1.5 + 0.5) would give -1.
    return static_cast<int>(q < 0 ? -std::floor(-q + 0.5L) : std::floor(q + 0.5L));
}

// A zero divisor and a result that does not fit an int both give -1: 46341 * 46341 is 2147488281,
// just above INT_MAX. The product itself may exceed an int as long as the quotient fits, as in
// INT_MAX * 2 / 2. Since -5 / 4 also rounds to -1, a caller cannot tell an error from a result by
// the value alone.
TEST(MulDivRounded, Table) {
    struct Row {
        int a, b, c, expected;
    } rows[] = {
        {329, 96, 96, 329},
        {329, 120, 96, 411},
        {329, 144, 96, 494},
        {78, 120, 96, 98},
        {1, 120, 96, 1},
        {1, 144, 96, 2},
        {7, 144, 96, 11},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {3, -1, 2, -2},
        {3, 1, -2, -2},
        {-3, 1, -2, 2},
        {5, 1, 4, 1},
        {-5, 1, 4, -1},
        {6, 1, 4, 2},
        {-6, 1, 4, -2},
        {0, 5, 7, 0},
        {5, 7, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 2, 1, -1},
        {INT_MAX, 2, 2, INT_MAX},
        {65536, 65536, 65536, 65536},
        {46341, 46341, 1, -1},
        {-12, 144, 96, -18},
        {-11, 120, 96, -14},
        {-11, 144, 96, -17},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + "*" + std::to_string(row.b) + "/" + std::to_string(row.c));
        EXPECT_EQ(MulDivRounded(row.a, row.b, row.c), row.expected);
    }
}

TEST(MulDivRounded, AgreesWithRoundingInFloatingPoint) {
    // The divisors leave out 0, for which RoundedQuotient has no answer, and the products stay
    // small enough that no quotient overflows an int.
    for (int c : {96, -96, 7, -3, 144, 1000})
        for (int a = -400; a <= 400; a += 3)
            for (int b : {-288, -120, -1, 0, 1, 96, 120, 144, 168, 192, 240, 288}) {
                SCOPED_TRACE(std::to_string(a) + "*" + std::to_string(b) + "/" + std::to_string(c));
                EXPECT_EQ(MulDivRounded(a, b, c), RoundedQuotient(a, b, c));
            }
}

TEST(PopupScale, ScalesEachEdgeAndTakesNoDpiAs96) {
    EXPECT_EQ(PopupScale(0).Dpi(), 96);
    EXPECT_EQ(PopupScale(-5).Dpi(), 96);
    EXPECT_TRUE(PopupScale().IsBase());
    const PopupScale scale(144);
    // Every edge is rounded by itself: 7, 19 and 31 times 1.5 are 10.5, 28.5 and 46.5, which
    // become 11, 29 and 47.
    EXPECT_EQ(scale.Px(Rect{7, 19, 19, 31}), (Rect{11, 29, 29, 47}));
    // FromDpi takes a size and the DPI it was measured at. At the scale's own DPI it stays as it
    // is; -12 measured at 96 becomes -18 at 144.
    EXPECT_EQ(scale.FromDpi(-16, 144), -16);
    EXPECT_EQ(scale.FromDpi(-12, 96), -18);
    EXPECT_EQ(PopupScale(96).FromDpi(-18, 144), -12);
    PopupFont font = TestIconTitleFont();
    font.width = 4;
    const PopupFont scaled = ScaleFont(font, 96, PopupScale(192));
    EXPECT_EQ(scaled.height, -22);
    EXPECT_EQ(scaled.width, 8);
    EXPECT_EQ(scaled.faceName, font.faceName);
}

// The gradient painter's look at a DPI, against the 96-DPI sizes each
// scaled by rounding (MulDiv): frame, band, gripper, font.
TEST(PopupScale, GradientPainterAtEachDpi) {
    for (int dpi : {96, 120, 144, 192, 288}) {
        SCOPED_TRACE(dpi);
        // Sizes go through the floating-point rule and not through PopupScale, which is what is
        // being tested.
        auto px = [dpi](int v) { return RoundedQuotient(v, dpi, 96); };
        const FakePaintSource source(LunaSystem(u"NormalColor"));
        FakeHost host;
        CPopupCore popup(host, source, {0, 0, 2000, 1500});
        popup.m_nWidth = px(329);
        popup.m_nHeight = px(78);
        popup.SetScale(PopupScale(dpi));
        popup.SelectTheme(ThemeGradient);
        // The sign of a font height survives the rounding, with halves going away from zero: -11
        // at 144 DPI is -16.5 and becomes -17.
        EXPECT_EQ(popup.m_pPainter->m_fntText.height, px(-11));

        RecordingCanvas rec;
        popup.Paint(rec);
        // The frame's thickness: 1 pixel at 96 and 120 DPI (1.25 rounds down), 2 at 144 (1.5
        // rounds up) and 192, 3 at 288.
        const int f = px(1);
        std::vector<std::string> expected{"vgrad (0,0," + std::to_string(px(329)) + "," +
                                          std::to_string(px(78)) + ") C4DAFA>9EBEF5"};
        // A thick frame is drawn as nested one-pixel frames, each one pixel further in. Top and
        // left lines stop a pixel short of the far corner, which the right and bottom lines cover.
        for (int i = 0; i < f; ++i) {
            const Rect r = Rect{0, 0, px(329), px(78)}.Deflated(i);
            for (const Rect& edge :
                 {Rect{r.left, r.top, r.right - 1, r.top + 1}, Rect{r.left, r.top, r.left + 1, r.bottom - 1},
                  Rect{r.right - 1, r.top, r.right, r.bottom}, Rect{r.left, r.bottom - 1, r.right, r.bottom}})
                expected.push_back("fill " + RecordingCanvas::Box(edge) + " 002D96");
        }
        const Rect band{f, f, px(329) - f, f + px(7)};
        expected.push_back("vgrad " + RecordingCanvas::Box(band) + " 5987D6>002D96");
        // Nine dots, px(4) apart, take up px(36) and are centred: at 96 DPI the band is 327 wide
        // and the first dot starts at (327 - 36) / 2 = 145.
        int x = (band.Width() - px(36)) / 2;
        for (int i = 0; i < 9; ++i, x += px(4)) {
            // Each dot is a dark square and a light one shifted by a scaled pixel to the right and
            // down; the third fill colours the part where the two overlap.
            expected.push_back("fill " + RecordingCanvas::Box({x, f + px(1), x + px(2), f + px(3)}) +
                               " 283247");
            expected.push_back("fill " + RecordingCanvas::Box({x + px(1), f + px(2), x + px(3), f + px(4)}) +
                               " F9F9FB");
            expected.push_back("fill " + RecordingCanvas::Box({x + px(1), f + px(2), x + px(2), f + px(3)}) +
                               " 617498");
        }
        // Whole lists are compared, so an extra command, a missing one or a changed order fails
        // too.
        EXPECT_EQ(rec.commands, expected);

        // On pixels: the frame as thick as one 96-DPI pixel scaled, the band
        // right below it, the middle of the first dot where it belongs.
        RasterCanvas dc(px(329), px(78));
        popup.Paint(dc);
        for (int i = 0; i < f; ++i) {
            EXPECT_EQ(Hex(dc.At(px(164), i)), "002D96");
            EXPECT_EQ(Hex(dc.At(i, px(40))), "002D96");
            EXPECT_EQ(Hex(dc.At(px(329) - 1 - i, px(40))), "002D96");
            EXPECT_EQ(Hex(dc.At(px(164), px(78) - 1 - i)), "002D96");
        }
        EXPECT_NE(Hex(dc.At(px(100), f)), "002D96");
        EXPECT_EQ(Hex(dc.At(px(100), f)), "5987D6");
        // At 96 DPI this looks at pixel (146, 3), the overlap of the first dot's two squares.
        const int x0 = (band.Width() - px(36)) / 2;
        EXPECT_EQ(Hex(dc.At(x0 + px(1), f + px(2))), "617498");
    }
}

TEST(PopupScale, ButtonFrameIsAsThickAsAScaledPixel) {
    const FakePaintSource source(LunaSystem(u"NormalColor"));
    FakeHost host;
    CPopupCore popup(host, source, {0, 0, 800, 600});
    popup.SetScale(PopupScale(192));
    popup.SelectTheme(ThemeGradient);
    // The item's rectangle is in real pixels and is not scaled; only the frame's thickness is. At
    // 192 DPI it is 2 pixels, so columns 0, 1, 30 and 31 are frame and 2 and 29 are the first of
    // the face.
    CPopupItem* item = popup.AppendItem(std::make_unique<CPopupItem>(Rect{0, 0, 32, 32}));
    item->m_bButton = true;
    popup.m_pHotItem = item;
    RasterCanvas dc(32, 32);
    popup.m_pPainter->PaintItem(dc, popup, *item);
    EXPECT_EQ(Hex(dc.At(0, 10)), "000080");
    EXPECT_EQ(Hex(dc.At(1, 10)), "000080");
    EXPECT_EQ(Hex(dc.At(2, 10)), "FFEEC2");
    EXPECT_EQ(Hex(dc.At(31, 10)), "000080");
    EXPECT_EQ(Hex(dc.At(30, 10)), "000080");
    EXPECT_EQ(Hex(dc.At(29, 10)), "FFEEC2");
}

// A theme made after the scale was set draws at that scale, and a scale
// set later reaches the painter in place.
TEST(PopupScale, ThemeAndScaleInEitherOrder) {
    const FakePaintSource source;
    FakeHost host;
    CPopupCore first(host, source, {0, 0, 800, 600});
    first.SetScale(PopupScale(144));
    first.SelectTheme(ThemeSoft);
    CPopupCore second(host, source, {0, 0, 800, 600});
    second.SelectTheme(ThemeSoft);
    second.SetScale(PopupScale(144));
    for (CPopupCore* popup : {&first, &second}) {
        EXPECT_EQ(popup->m_pPainter->Scale().Dpi(), 144);
        EXPECT_EQ(popup->m_pPainter->m_fntText.height, -17);
    }
}

// The bands and stripes of the other themes for a 329 x 78 popup (its
// size scaled), worked out from the 96-DPI look with each size rounded on
// its own.
TEST(PopupScale, OtherThemesBandsAtEachDpi) {
    // The band shows the rounding: it is 22 high at 96 DPI and starts below the frame. At 120 DPI
    // 27.5 rounds to 28, so it runs from 1 to 29; at 144 it is 33 high and runs from 2 to 35.
    struct Row {
        int dpi;
        Rect band, classicStripe, flatStripe, softTop, softMiddle, softBottom;
    } rows[] = {
        {96,
         {1, 1, 328, 23},
         {4, 26, 34, 74},
         {2, 24, 32, 76},
         {2, 2, 327, 14},
         {2, 25, 327, 42},
         {2, 42, 327, 76}},
        {120,
         {1, 1, 410, 29},
         {5, 32, 43, 93},
         {2, 30, 40, 96},
         {2, 2, 409, 17},
         {2, 31, 409, 52},
         {2, 52, 409, 96}},
        {144,
         {2, 2, 492, 35},
         {7, 41, 52, 110},
         {4, 37, 49, 113},
         {4, 4, 490, 22},
         {4, 39, 490, 64},
         {4, 64, 490, 113}},
        {192,
         {2, 2, 656, 46},
         {8, 52, 68, 148},
         {4, 48, 64, 152},
         {4, 4, 654, 28},
         {4, 50, 654, 84},
         {4, 84, 654, 152}},
        {288,
         {3, 3, 984, 69},
         {12, 78, 102, 222},
         {6, 72, 96, 228},
         {6, 6, 981, 42},
         {6, 75, 981, 126},
         {6, 126, 981, 228}},
    };
    // Builds a new popup for each theme and DPI, so nothing carries over from one painting to the
    // next. The work area is large enough for the biggest size, 987 x 234 at 288 DPI.
    auto paint = [](int theme, int dpi) {
        const FakePaintSource source;
        FakeHost host;
        CPopupCore popup(host, source, {0, 0, 2000, 1500});
        popup.m_nWidth = RoundedQuotient(329, dpi, 96);
        popup.m_nHeight = RoundedQuotient(78, dpi, 96);
        popup.SetScale(PopupScale(dpi));
        popup.SelectTheme(theme);
        RecordingCanvas rec;
        popup.Paint(rec);
        return rec.commands;
    };
    // Looks for one command anywhere in the list; what else is drawn, and in which order, is left
    // open here.
    auto has = [](const std::vector<std::string>& commands, const std::string& command) {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    };
    using R = RecordingCanvas;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dpi);
        const auto classic = paint(ThemeClassic, row.dpi);
        EXPECT_TRUE(has(classic, "hgrad " + R::Box(row.band) + " 000080>18B4C0"));
        EXPECT_TRUE(has(classic, "fill " + R::Box(row.classicStripe) + " 000080"));
        const auto flat = paint(ThemeFlat, row.dpi);
        EXPECT_TRUE(has(flat, "hgrad " + R::Box(row.band) + " 000080>18B4C0"));
        EXPECT_TRUE(has(flat, "fill " + R::Box(row.flatStripe) + " 000080"));
        const auto soft = paint(ThemeSoft, row.dpi);
        EXPECT_TRUE(has(soft, "vgrad " + R::Box(row.softTop) + " CFD7EC>FFFFFF"));
        EXPECT_TRUE(has(soft, "vgrad " + R::Box(row.softMiddle) + " CFDDF4>FFFFFF"));
        // The bottom part starts on the row where the middle part ends, at every DPI in the table,
        // so rounding opens no gap between them.
        EXPECT_TRUE(has(soft, "vgrad " + R::Box(row.softBottom) + " FFFFFF>CFDDF4"));
    }
}

} // namespace
