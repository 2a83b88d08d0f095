#include "tray/tray_message.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kIcon = 129;

TEST(DecideTrayAction, ByIconTargetAndMouseMessage) {
    struct Row {
        const char* name;
        uint64_t wParam;
        bool hasTarget;
        uint64_t lParam;
        TrayAction expected;
    };
    const Row rows[] = {
        {"right release opens the menu", kIcon, true, tray_mouse::kRButtonUp, TrayAction::ShowMenu},
        {"double-click opens the window", kIcon, true, tray_mouse::kLButtonDblClk, TrayAction::OpenDefault},
        {"mouse move is ignored", kIcon, true, tray_mouse::kMouseMove, TrayAction::None},
        {"left press is ignored here", kIcon, true, tray_mouse::kLButtonDown, TrayAction::None},
        {"left release is ignored", kIcon, true, tray_mouse::kLButtonUp, TrayAction::None},
        {"right press is ignored", kIcon, true, tray_mouse::kRButtonDown, TrayAction::None},
        {"middle release is ignored", kIcon, true, 0x0208, TrayAction::None},
        {"balloon click (NIN_BALLOONUSERCLICK) is ignored", kIcon, true, 0x0405, TrayAction::None},
        {"only the low 16 bits name the message", kIcon, true, 0xABCD0000u | tray_mouse::kRButtonUp,
         TrayAction::ShowMenu},
        {"a message in the high bits does not count", kIcon, true,
         static_cast<uint64_t>(tray_mouse::kRButtonUp) << 16, TrayAction::None},
        {"another icon", 130, true, tray_mouse::kRButtonUp, TrayAction::NotOurs},
        {"icon id 0", 0, true, tray_mouse::kLButtonDblClk, TrayAction::NotOurs},
        {"id with high bits set is another icon", (uint64_t{1} << 32) | kIcon, true, tray_mouse::kRButtonUp,
         TrayAction::NotOurs},
        {"no window to act on", kIcon, false, tray_mouse::kRButtonUp, TrayAction::NotOurs},
        {"no window, mouse move", kIcon, false, tray_mouse::kMouseMove, TrayAction::NotOurs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, DecideTrayAction(row.wParam, kIcon, row.hasTarget, row.lParam));
    }
}

} // namespace
