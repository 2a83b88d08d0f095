/*
 * Checks three ways of working out where the tray icons sit on screen, using plain rectangles in
 * place of real windows. The first is a walk over the taskbar's descendants that remembers the
 * notification window and finishes at the clock. The second derives a band from the taskbar's edge
 * number and rectangle, and the third takes a fixed corner of the work area. Walk() feeds a list
 * of children to a new CTrayAreaWalk and reads its result, so each table row stands for one
 * taskbar layout.
 */
#include "tray/tray_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Found by argument lookup when a failure prints a rectangle.
static std::ostream& operator<<(std::ostream& os, const Rect& r) {
    // The order is that of the initialisers in the tables, so a printed rectangle can be compared
    // with its row directly. The operator stays outside the unnamed namespace because argument
    // lookup would not search there.
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace {

// One descendant window as the walk sees it: only its class name and its rectangle, in the same
// coordinates as the taskbar's.
struct Child {
    std::u16string className;
    Rect rc;
};

// Drives the walk the way EnumChildWindows does: in order, until told to stop.
Rect Walk(const Rect& taskbar, const std::vector<Child>& children, size_t* visited = nullptr) {
    // A new walk for each call, so no row inherits a notification window from the row before.
    CTrayAreaWalk walk(taskbar);
    size_t n = 0;
    for (const Child& c : children) {
        // Counted before the verdict, so the window that stops the walk is included.
        ++n;
        if (walk.Visit(c.className, c.rc) == TrayWalk::Stop) break;
    }
    if (visited) *visited = n;
    // Also reached when the children run out without a Stop; the rows without a clock depend on
    // that.
    return walk.Result();
}

// The notification rectangles lie 2 px inside the bar on its outer sides, so a result shows
// whether it was cut from the bar or from the notification window.
const Rect kBottomBar{0, 770, 1280, 800};
const Rect kBottomNotify{1100, 772, 1278, 798};
const Rect kRightBar{1200, 0, 1280, 800};
const Rect kRightNotify{1202, 600, 1278, 798};

TEST(TrayAreaWalk, NarrowsTaskbarToIconsWithoutClock) {
    struct Row {
        const char* name;
        Rect taskbar;
        std::vector<Child> children;
        Rect expected;
    };
    // A clock that ends more than 5 px above the notification window's bottom moves the top edge
    // down to the clock's bottom; otherwise the right edge moves to the clock's left. With the
    // bottom at 798, a clock ending at 792 is 6 px above, giving top 792, while one ending at 793
    // is 5 px above, giving right 1240.
    const std::vector<Row> rows = {
        {"bottom taskbar: icons left of the clock",
         kBottomBar,
         {{u"Button", {0, 770, 60, 800}},
          {u"ReBarWindow32", {60, 770, 1100, 800}},
          {u"TrayNotifyWnd", kBottomNotify},
          {u"ToolbarWindow32", {1102, 772, 1220, 798}},
          {u"TrayClockWClass", {1220, 772, 1278, 798}}},
         {1100, 772, 1220, 798}},
        {"vertical taskbar, clock above the icons: the part below it",
         kRightBar,
         {{u"TrayNotifyWnd", kRightNotify}, {u"TrayClockWClass", {1202, 600, 1278, 640}}},
         {1202, 640, 1278, 798}},
        {"clock ends 6 px above the bottom: counts as above",
         kRightBar,
         {{u"TrayNotifyWnd", kRightNotify}, {u"TrayClockWClass", {1202, 760, 1278, 792}}},
         {1202, 792, 1278, 798}},
        {"clock ends exactly 5 px above the bottom: cut on the left instead",
         kRightBar,
         {{u"TrayNotifyWnd", kRightNotify}, {u"TrayClockWClass", {1240, 760, 1278, 793}}},
         {1202, 600, 1240, 798}},
        {"no notification window: the whole taskbar, clock cut off",
         kBottomBar,
         {{u"TrayClockWClass", {1220, 772, 1278, 798}}},
         {0, 770, 1220, 800}},
        {"no clock: the notification window as it is",
         kBottomBar,
         {{u"Button", {0, 770, 60, 800}}, {u"TrayNotifyWnd", kBottomNotify}},
         kBottomNotify},
        {"no descendants: the taskbar", kBottomBar, {}, kBottomBar},
        {"class names compare with case",
         kBottomBar,
         {{u"traynotifywnd", kBottomNotify}, {u"TRAYCLOCKWCLASS", {1220, 772, 1278, 798}}},
         kBottomBar},
        {"a longer class name is another class",
         kBottomBar,
         {{u"TrayNotifyWndX", kBottomNotify}, {u"TrayClockWClass2", {1220, 772, 1278, 798}}},
         kBottomBar},
        {"the last notification window before the clock wins",
         kBottomBar,
         {{u"TrayNotifyWnd", {900, 772, 1000, 798}},
          {u"TrayNotifyWnd", kBottomNotify},
          {u"TrayClockWClass", {1220, 772, 1278, 798}}},
         {1100, 772, 1220, 798}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, Walk(row.taskbar, row.children));
    }
}

// The second notification window and the second clock must not count. Had the walk gone on to
// them, the result would no longer be the first window cut at 1220.
TEST(TrayAreaWalk, ClockEndsTheWalk) {
    size_t visited = 0;
    const Rect result = Walk(kBottomBar,
                             {{u"TrayNotifyWnd", kBottomNotify},
                              {u"TrayClockWClass", {1220, 772, 1278, 798}},
                              {u"TrayNotifyWnd", {10, 10, 20, 20}},
                              {u"TrayClockWClass", {1150, 772, 1160, 798}}},
                             &visited);
    EXPECT_EQ(2u, visited);
    // The parentheses are needed because braces don't keep the preprocessor from splitting macro
    // arguments at commas.
    EXPECT_EQ((Rect{1100, 772, 1220, 798}), result);
}

TEST(TrayAreaWalk, OtherWindowsContinue) {
    CTrayAreaWalk walk(kBottomBar);
    EXPECT_EQ(TrayWalk::Continue, walk.Visit(u"", {}));
    EXPECT_EQ(TrayWalk::Continue, walk.Visit(u"TrayNotifyWnd", kBottomNotify));
    EXPECT_EQ(TrayWalk::Stop, walk.Visit(u"TrayClockWClass", kBottomNotify));
}

// For the bottom bar {0, 770, 1280, 800} the right end is 1280 - 16 = 1264 and the left 1264 - 84
// = 1180. On the second monitor the right end is 0, so the band runs from -100 to -16: the sums
// must hold for negative coordinates.
TEST(AppBarTrayArea, BandAtTheEndOfTheTaskbar) {
    struct Row {
        const char* name;
        uint32_t edge;
        Rect taskbar;
        bool vertical;
    };
    const Row rows[] = {
        {"left", 0, {0, 0, 60, 800}, true},
        {"top", 1, {0, 0, 1280, 30}, false},
        {"right", 2, {1220, 0, 1280, 800}, true},
        {"bottom", 3, {0, 770, 1280, 800}, false},
        {"bottom on a second monitor left of the first", 3, {-1024, 738, 0, 768}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<Rect> band = AppBarTrayArea(row.edge, row.taskbar);
        // Must be fatal, since the optional is dereferenced next.
        ASSERT_TRUE(band.has_value());
        const Rect& b = *band;
        if (row.vertical) {
            // Full width; 84 px high, ending 16 px above the taskbar's bottom.
            EXPECT_EQ(row.taskbar.left, b.left);
            EXPECT_EQ(row.taskbar.right, b.right);
            EXPECT_EQ(row.taskbar.bottom - 16, b.bottom);
            EXPECT_EQ(84, b.bottom - b.top);
        } else {
            // Full height; 84 px wide, ending 16 px left of the taskbar's right end.
            EXPECT_EQ(row.taskbar.top, b.top);
            EXPECT_EQ(row.taskbar.bottom, b.bottom);
            EXPECT_EQ(row.taskbar.right - 16, b.right);
            EXPECT_EQ(84, b.right - b.left);
        }
    }
}

TEST(AppBarTrayArea, UnknownEdgeGivesNothing) {
    // The first number after the four known edges, and the largest one possible.
    for (uint32_t edge : {4u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(edge);
        EXPECT_FALSE(AppBarTrayArea(edge, kBottomBar).has_value());
    }
}

TEST(WorkAreaTrayCorner, BottomRightCorner150By30) {
    // The corner is not clipped to the area: for {0, 0, 100, 20} it is {-50, -10, 100, 20},
    // reaching beyond the area at the left and top.
    const Rect areas[] = {
        {0, 0, 1280, 800},  // whole screen
        {0, 0, 1280, 770},  // taskbar at the bottom
        {0, 30, 1280, 800}, // taskbar at the top
        {60, 0, 1280, 800}, // taskbar on the left
        {-1024, 0, 0, 768}, // a monitor left of the primary one
        {0, 0, 100, 20},    // smaller than the corner itself
    };
    for (const Rect& area : areas) {
        SCOPED_TRACE(::testing::PrintToString(area));
        const Rect c = WorkAreaTrayCorner(area);
        EXPECT_EQ(area.right, c.right);
        EXPECT_EQ(area.bottom, c.bottom);
        EXPECT_EQ(150, c.right - c.left);
        EXPECT_EQ(30, c.bottom - c.top);
    }
}

} // namespace
