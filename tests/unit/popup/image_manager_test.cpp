/*
 * Checks which image the icon store hands out for a hot or pressed item, which stores it refuses,
 * and that each icon handle is released once. Icons made by Icon carry a release function that
 * counts per handle in a map shared by the tests. Stores and icons live in inner scopes where the
 * counts matter, so the destructors have run before the final totals are compared.
 */
#include <gtest/gtest.h>

#include <map>

#include "reminders/popup/image_manager.h"

namespace {

// Counts releases per handle, to show every image is released exactly once.
std::map<PopupIconHandle, int>& Released() {
    // The counts outlive a test, so the tests that compare the whole map clear it first.
    static std::map<PopupIconHandle, int> released;
    return released;
}
void Release(PopupIconHandle h) {
    ++Released()[h];
}
PopupIcon Icon(PopupIconHandle h) {
    return PopupIcon(h, 16, 16, &Release);
}

TEST(ImageManager, LookupPicksTheImageForHotAndPressedWithFallbacks) {
    // Images present: N normal, H hot, P pressed. Lookups: (hot, pressed).
    struct Row {
        const char* images;
        bool hot, pressed;
        PopupIconHandle expected;
    } rows[] = {
        {"NHP", false, false, 1}, {"NHP", true, false, 2}, {"NHP", false, true, 2}, {"NHP", true, true, 3},
        {"NH", true, true, 2},    {"NH", false, true, 2},  {"NP", true, true, 3},   {"NP", true, false, 1},
        {"NP", false, true, 1},   {"N", true, true, 1},    {"N", false, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.images << " hot " << row.hot << " pressed " << row.pressed);
        CImageManager store;
        // N comes first in each row because a hot or pressed image is refused while the key has no
        // normal one.
        for (const char* c = row.images; *c; ++c) {
            const ImageKind kind = *c == 'N'   ? ImageKind::Normal
                                   : *c == 'H' ? ImageKind::Hot
                                               : ImageKind::Pressed;
            const PopupIconHandle handle = *c == 'N' ? 1 : *c == 'H' ? 2 : 3;
            ASSERT_TRUE(store.StoreIcon(0, Icon(handle), kind));
        }
        ASSERT_NE(store.FindIcon(0), nullptr);
        EXPECT_EQ(store.FindIcon(0)->Image(row.hot, row.pressed), row.expected);
    }
}

TEST(ImageManager, StoreRulesAndReleases) {
    Released().clear();
    {
        CImageManager store;
        EXPECT_FALSE(store.StoreIcon(4, Icon(40), ImageKind::Hot));       // no icon under the key yet
        EXPECT_FALSE(store.StoreIcon(4, Icon(41), ImageKind::Pressed));   //
        EXPECT_FALSE(store.StoreIcon(4, PopupIcon(), ImageKind::Normal)); // a failed load
        EXPECT_EQ(store.FindIcon(4), nullptr);
        EXPECT_TRUE(store.StoreIcon(4, Icon(42), ImageKind::Normal));
        EXPECT_TRUE(store.StoreIcon(4, Icon(43), ImageKind::Hot));
        // A new normal image drops the hot one.
        EXPECT_TRUE(store.StoreIcon(4, Icon(44), ImageKind::Normal));
        EXPECT_EQ(store.FindIcon(4)->Image(true, true), 44u);
        // The refused 40 and 41 are released too, 42 was replaced and 43 went with it; 44 is
        // missing because the store still holds it.
        EXPECT_EQ(Released(), (std::map<PopupIconHandle, int>{{40, 1}, {41, 1}, {42, 1}, {43, 1}}));
    }
    EXPECT_EQ(Released()[44], 1);
}

TEST(ImageManager, MovedIconIsReleasedOnce) {
    Released().clear();
    {
        PopupIcon a = Icon(7);
        PopupIcon b = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(b.Width(), 16);
        // The handle goes back into the emptied a, so only one of the two owns 7 at the end of the
        // scope.
        a = std::move(b);
    }
    EXPECT_EQ(Released(), (std::map<PopupIconHandle, int>{{7, 1}}));
}

} // namespace
