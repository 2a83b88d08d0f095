/*
 * Checks each theme's painter by the pixels it leaves on a surface. Cases gives, for each theme, a
 * few spots with the colour expected there, and both tests walk that list. The first compares the
 * spots and then looks for pixels that were never painted; the second compares a resting picture
 * with a hot one pixel by pixel, to show that a hot item changes nothing outside its own place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reminder_render.h"

namespace {

// The two ends of the caption band in the classic and flat themes, seen at x 1 and x 327 of row
// 10. Navy is also the colour of the bar at their left.
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kTeal = RGB(24, 180, 192);

struct Spot {
    int x, y;
    COLORREF colour;
    // Handed to Near: 0 where a colour is drawn flat, a few steps where it comes out of a
    // gradient.
    int tolerance;
};

struct ThemeCase {
    const char* name;
    int theme;
    std::vector<Spot> spots;
};

// Pixels of the background each painter draws, away from the icons and the
// texts: frames, caption bands, bars and faces.
std::vector<ThemeCase> Cases() {
    // Asked of the system at run time, because the classic, flat and plain painters draw with
    // these colours and their values depend on the machine's settings.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    return {
        {"classic",
         ThemeClassic,
         {{0, 0, light, 0},
          {328, 77, shadow, 0},
          {328, 0, shadow, 0},
          {1, 10, kNavy, 0},
          {327, 10, kTeal, 3},
          {2, 24, shadow, 0}, // the body sunken
          {326, 75, light, 0},
          {3, 25, light, 0}, // and raised inside
          {5, 70, kNavy, 0}, // the bar at its left
          {33, 70, kNavy, 0},
          {200, 70, face, 0}}},
        {"flat",
         ThemeFlat,
         {{0, 0, shadow, 0},
          {328, 77, shadow, 0},
          {1, 10, kNavy, 0},
          {327, 10, kTeal, 3},
          {2, 70, kNavy, 0},
          {31, 70, kNavy, 0}}},
        {"gradient",
         ThemeGradient,
         {{0, 0, RGB(0, 45, 150), 0},
          {328, 77, RGB(0, 45, 150), 0},
          {5, 1, RGB(89, 135, 214), 2},
          {5, 76, RGB(158, 190, 245), 4},
          {145, 2, RGB(40, 50, 71), 0}}},
        {"soft",
         ThemeSoft,
         {{0, 0, RGB(166, 180, 207), 0},
          {328, 77, RGB(69, 86, 144), 0},
          {1, 1, RGB(255, 255, 255), 0},
          {327, 76, RGB(207, 222, 244), 0},
          {200, 2, RGB(207, 215, 236), 2},
          {2, 24, RGB(114, 142, 184), 0},
          {326, 75, RGB(185, 201, 239), 0}}},
        {"plain", 4, {{0, 0, shadow, 0}, {328, 77, shadow, 0}, {200, 70, face, 0}, {5, 70, face, 0}}},
    };
}

TEST(ThemeRender, EveryPainterDrawsItsBackgroundOnARealDc) {
    for (const ThemeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ReminderRender render(BlueStyle(), c.theme);
        const PixelSurface& s = render.Paint();
        // A wrong spot does not end the test, so one run lists them all. The search for unpainted
        // pixels below does end it at the first find, as a gap could otherwise report thousands.
        for (const Spot& spot : c.spots)
            EXPECT_TRUE(Near(s.At(spot.x, spot.y), spot.colour, spot.tolerance))
                << spot.x << "," << spot.y << ": " << Rgb(s.At(spot.x, spot.y)) << ", expected "
                << Rgb(spot.colour);
        // The painter's surface covers the whole bitmap.
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                ASSERT_NE(Rgb(s.At(x, y)), "255,0,255") << "left unpainted at " << x << "," << y;
    }
}

// The hot close button shows a face in every theme, and the hot link its
// underline: both change pixels only where they are.
TEST(ThemeRender, HotCloseButtonAndHotLinkChangeOnlyTheirPlaces) {
    for (const ThemeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Three separate renders, since the three pictures are read side by side and painting one
        // again could overwrite the picture it is compared with.
        ReminderRender rest(BlueStyle(), c.theme), close(BlueStyle(), c.theme), link(BlueStyle(), c.theme);
        const PixelSurface& r = rest.Paint();
        const PixelSurface& hc = close.Paint(ReminderRender::Hot::Close);
        const PixelSurface& hl = link.Paint(ReminderRender::Hot::Link);
        // Without these counts the test would also pass if a hot item changed nothing at all.
        int closeChanged = 0, linkChanged = 0;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                // The button's square is 16 by 16, from (308, 14) to (323, 29). It shares no
                // column with the link's area, which ends at x 269, so a pixel changed by the
                // wrong item cannot pass as the other's.
                const bool inClose = x >= 308 && x < 324 && y >= 14 && y < 30;
                const bool inLink = x >= 46 && x < 270 && y >= 55;
                if (r.At(x, y) != hc.At(x, y)) {
                    ASSERT_TRUE(inClose) << "hot close button changed " << x << "," << y;
                    ++closeChanged;
                }
                if (r.At(x, y) != hl.At(x, y)) {
                    ASSERT_TRUE(inLink) << "hot link changed " << x << "," << y;
                    ++linkChanged;
                }
            }
        // At least most of the button's frame around the cross.
        EXPECT_GE(closeChanged, 40);
        // The button's outline has 4 * 16 - 4 = 60 pixels, so 40 is two thirds of it. For the
        // link, 40 is also the shortest underline the gradient theme's own test accepts.
        EXPECT_GE(linkChanged, 40) << "an underline under the address";
    }
}

} // namespace
