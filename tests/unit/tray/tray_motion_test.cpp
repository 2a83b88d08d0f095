#include "tray/tray_motion.h"

#include <gtest/gtest.h>

namespace {

// Either setting off is enough to skip the caption animation.
TEST(TrayTripAnimated, BothSettingsMustBeOn) {
    const struct {
        bool minimize, clientArea, animated;
    } rows[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.minimize << row.clientArea);
        EXPECT_EQ(TrayTripAnimated(row.minimize, row.clientArea), row.animated);
    }
}

} // namespace
