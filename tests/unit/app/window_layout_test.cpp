#include "app/window_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using layout::BottomRightOrigin;
using layout::ControlPlaces;

TEST(BottomRightPlacement, UsesTheWorkAreasWidthAndHeight) {
    struct Case {
        const char* name;
        int32_t left, top, right, bottom; // work area
        int32_t w, h;
        int32_t x, y;
    };
    const Case cases[] = {
        // Taskbar at the bottom: touches the work area's bottom-right corner.
        {"taskbar bottom", 0, 0, 1280, 770, 400, 330, 880, 440},
        {"taskbar right", 0, 0, 1220, 800, 400, 330, 820, 470},
        // Taskbar at the top or left: short of the corner by its thickness.
        {"taskbar top", 0, 30, 1280, 800, 400, 330, 880, 440},
        {"taskbar left", 60, 0, 1280, 800, 400, 330, 820, 470},
        // Bigger than the work area: off the top-left edge.
        {"too big", 0, 0, 300, 200, 400, 330, -100, -130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point p = BottomRightOrigin({c.left, c.top, c.right, c.bottom}, c.w, c.h);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(ControlLayout, PlacesFollowTheClientSize) {
    const auto places = ControlPlaces(600, 450);
    // The order the controls are moved in: list, label, check box, the two
    // texts, then the box.
    const int order[] = {IDC_LIST,         IDC_LINK,       IDC_SHORT_DATES,
                         IDC_REMIND_LABEL, IDC_DAYS_LABEL, IDC_NOTIFY_DAYS};
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i].id, order[i]) << i;

    struct Expected {
        int32_t x, y, w, h;
    };
    const Expected expected[] = {
        {0, 0, 600, 428},    // list fills all but the bottom 22 pixels
        {497, 434, 600, 16}, // label: 103 pixels in from the right, as wide as the client
        {5, 431, 88, 16},    // "Short dates"
        {112, 432, 80, 16},  // "Remind me in "
        {227, 432, 30, 16},  // "day(s)"
        {195, 430, 27, 18},  // lead-time box
    };
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].id);
        EXPECT_EQ(places[i].x, expected[i].x);
        EXPECT_EQ(places[i].y, expected[i].y);
        EXPECT_EQ(places[i].width, expected[i].w);
        EXPECT_EQ(places[i].height, expected[i].h);
    }
}

TEST(ControlLayout, BottomRowKeepsItsDistanceFromTheBottomEdge) {
    for (int32_t cy : {0, 22, 100, 500, 2000}) {
        for (int32_t cx : {0, 103, 400, 1600}) {
            const auto places = ControlPlaces(cx, cy);
            SCOPED_TRACE(testing::Message() << cx << "x" << cy);
            EXPECT_EQ(places[0].height + 22, cy);
            EXPECT_EQ(places[0].width, cx);
            EXPECT_EQ(cx - places[1].x, 103);
            for (size_t i = 1; i < places.size(); ++i) {
                EXPECT_GE(cy - places[i].y, 16);
                EXPECT_LE(cy - places[i].y, 20);
            }
        }
    }
}

// At another DPI every 96-DPI size of the layout is scaled on its own; the
// client size is the window's.
TEST(ControlLayout, SizesFollowTheDpi) {
    struct Expected {
        int32_t x, y, w, h;
    };
    struct Row {
        int dpi;
        Expected places[6];
    } rows[] = {
        {96,
         {{0, 0, 900, 653},
          {797, 659, 900, 16},
          {5, 656, 88, 16},
          {112, 657, 80, 16},
          {227, 657, 30, 16},
          {195, 655, 27, 18}}},
        {144,
         {{0, 0, 900, 642},
          {745, 651, 900, 24},
          {8, 646, 132, 24},
          {168, 648, 120, 24},
          {341, 648, 45, 24},
          {293, 645, 41, 27}}},
        {192,
         {{0, 0, 900, 631},
          {694, 643, 900, 32},
          {10, 637, 176, 32},
          {224, 639, 160, 32},
          {454, 639, 60, 32},
          {390, 635, 54, 36}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dpi);
        const auto places = ControlPlaces(900, 675, row.dpi);
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(places[i].x, row.places[i].x);
            EXPECT_EQ(places[i].y, row.places[i].y);
            EXPECT_EQ(places[i].width, row.places[i].w);
            EXPECT_EQ(places[i].height, row.places[i].h);
        }
    }
}

TEST(ControlLayout, ColumnsKeepTheirShareWhenTheDpiChanges) {
    EXPECT_EQ(layout::RescaledWidth(145, 96, 144), 218);
    EXPECT_EQ(layout::RescaledWidth(218, 144, 96), 145);
    EXPECT_EQ(layout::RescaledWidth(200, 96, 192), 400);
    EXPECT_EQ(layout::RescaledWidth(70, 120, 96), 56);
    EXPECT_EQ(layout::RescaledWidth(70, 0, 96), 70);
}

} // namespace
