/*
 * Checks the gradient and frame drawing against two kinds of canvas. RecordingCanvas keeps each
 * command as text, which shows whether a gradient was drawn, split or replaced by a plain fill.
 * RasterCanvas keeps pixels, which suits the frame, where only the final picture counts and not
 * the calls that made it.
 */
#include <gtest/gtest.h>

#include "raster_canvas.h"
#include "recording_canvas.h"
#include "reminders/popup/draw_operations.h"

namespace {

const ColorRef kRed = MakeRgb(255, 0, 0), kBlue = MakeRgb(0, 0, 255);

TEST(FillGradient, TwoColours) {
    struct Row {
        const char* name;
        Rect rect;
        ColorRef from, to;
        bool horizontal;
        int bpp;
        std::vector<std::string> expected;
    } rows[] = {
        {"vertical", {0, 0, 10, 20}, kRed, kBlue, false, 32, {"vgrad (0,0,10,20) FF0000>0000FF"}},
        {"horizontal", {0, 0, 10, 20}, kRed, kBlue, true, 24, {"hgrad (0,0,10,20) FF0000>0000FF"}},
        {"equal colours", {0, 0, 10, 20}, kRed, kRed, false, 32, {"fill (0,0,10,20) FF0000"}},
        {"palette display", {0, 0, 10, 20}, kRed, kBlue, false, 8, {"fill (0,0,10,20) FF0000"}},
        {"empty", {5, 5, 5, 20}, kRed, kBlue, false, 32, {}},
        {"upside down", {5, 20, 10, 5}, kRed, kBlue, false, 32, {}},
    };
    // Equal colours or an 8-bit display give a plain fill in the first colour. A rectangle without
    // width, or with its bottom above its top, draws nothing.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas dc;
        dc.bpp = row.bpp;
        FillGradient(dc, row.rect, row.from, row.to, row.horizontal);
        EXPECT_EQ(dc.commands, row.expected);
    }
}

TEST(FillGradient, RecordWithOtherFactorMeetsAtAMix) {
    CPaintManagerColorGradient g;
    g.SetStandardValue(MakeRgb(200, 100, 0), MakeRgb(0, 100, 200));
    RecordingCanvas half;
    FillGradient(half, {0, 0, 4, 5}, g, false);
    EXPECT_EQ(half.commands, (std::vector<std::string>{"vgrad (0,0,4,5) C86400>0064C8"}));

    g.m_fGradientFactor = 0.25f; // a quarter of the light colour: 50, 100, 150
    RecordingCanvas split;
    FillGradient(split, {0, 0, 4, 5}, g, false);
    // The five rows are split 3 and 2. Bottom edges are exclusive, so the second part starts at 3
    // without a gap or overlap, and both parts share the middle colour.
    EXPECT_EQ(split.commands,
              (std::vector<std::string>{"vgrad (0,0,4,3) C86400>326496", "vgrad (0,3,4,5) 326496>0064C8"}));
    RecordingCanvas across;
    FillGradient(across, {0, 0, 5, 4}, g, true);
    EXPECT_EQ(across.commands,
              (std::vector<std::string>{"hgrad (0,0,3,4) C86400>326496", "hgrad (3,0,5,4) 326496>0064C8"}));
}

TEST(FillGradient, CustomColourWins) {
    CPaintManagerColorGradient g;
    g.SetStandardValue(kRed, kBlue);
    // The custom red replaces the standard blue, so both ends are equal and a plain fill results;
    // had blue been used, a gradient would appear.
    g.m_clrDark.m_clrCustom = kRed;
    RecordingCanvas dc;
    FillGradient(dc, {0, 0, 1, 1}, g, false);
    EXPECT_EQ(dc.commands, (std::vector<std::string>{"fill (0,0,1,1) FF0000"}));
}

TEST(DrawFrame3d, PixelsOfTheFrame) {
    // The frame covers x 1 to 5 and y 1 to 4, which leaves a one-pixel border to reveal drawing
    // outside it.
    RasterCanvas dc(7, 6, 0);
    DrawFrame3d(dc, {1, 1, 6, 5}, kRed, kBlue);
    const char* expected[] = {
        ".......", //
        ".rrrrb.", // the top row's last pixel is the right column's
        ".r...b.", //
        ".r...b.", //
        ".bbbbb.", // the bottom row in full
        ".......",
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            const char c = expected[y][x];
            const ColorRef want = c == 'r' ? kRed : c == 'b' ? kBlue : 0;
            EXPECT_EQ(dc.At(x, y), want) << "pixel " << x << "," << y;
        }
}

TEST(GradientColorAt, RunsFromStartTowardEnd) {
    EXPECT_EQ(GradientColorAt(kRed, kBlue, 0, 10), kRed);
    // Both channels are at 127.5 here and round toward the start colour: red up to 128, blue down
    // to 127.
    EXPECT_EQ(GradientColorAt(kRed, kBlue, 5, 10), MakeRgb(128, 0, 127));
    // The last of ten steps is nine tenths of the way, so the end colour itself is not reached.
    EXPECT_EQ(GradientColorAt(kRed, kBlue, 9, 10), MakeRgb(26, 0, 229));
    EXPECT_EQ(GradientColorAt(kRed, kBlue, 0, 1), kRed);
    // Starting below 0 lets the first step, with blue at 0, pass.
    int previous = -1;
    for (int i = 0; i < 100; ++i) {
        const int blue = BlueOf(GradientColorAt(kRed, kBlue, i, 100));
        EXPECT_GE(blue, previous);
        previous = blue;
    }
}

} // namespace
