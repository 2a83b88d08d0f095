/*
 * Checks how messages from the tray icon turn into actions. DecideTrayAction() judges one message
 * by itself, from the icon id, the presence of a target window and the mouse or key message.
 * CTrayMenuRequests gives the same kind of answer but remembers a right release, so the
 * context-menu request that follows it doesn't open a second menu. The second group of tests
 * therefore sends whole sequences through one object.
 */
#include "tray/tray_message.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The id passed as our own in every call. The rows use 130, 0 and 129 with a higher bit set as
// foreign ids.
constexpr uint32_t kIcon = 129;

TEST(DecideTrayAction, ByIconTargetAndMouseMessage) {
    struct Row {
        const char* name;
        uint64_t wParam;
        bool hasTarget;
        uint64_t lParam;
        TrayAction expected;
    };
    // The id and the target are judged before the message: a mouse move without a window gives
    // NotOurs, not None. The id is compared in full, so 129 with bit 32 set is foreign although
    // its low 32 bits match. The message is the opposite case: 0xABCD0000 | kRButtonUp counts as
    // kRButtonUp because only the low 16 bits are read.
    const Row rows[] = {
        {"right release opens the menu", kIcon, true, tray_mouse::kRButtonUp, TrayAction::ShowMenu},
        {"double-click opens the window", kIcon, true, tray_mouse::kLButtonDblClk, TrayAction::OpenDefault},
        {"mouse move is ignored", kIcon, true, tray_mouse::kMouseMove, TrayAction::None},
        {"left press is ignored here", kIcon, true, tray_mouse::kLButtonDown, TrayAction::None},
        {"left release is ignored", kIcon, true, tray_mouse::kLButtonUp, TrayAction::None},
        {"right press is ignored", kIcon, true, tray_mouse::kRButtonDown, TrayAction::None},
        {"middle release is ignored", kIcon, true, 0x0208, TrayAction::None},
        {"balloon click (NIN_BALLOONUSERCLICK) is ignored", kIcon, true, 0x0405, TrayAction::None},
        {"Enter or Space on the icon (NIN_KEYSELECT) opens the window", kIcon, true, tray_mouse::kKeySelect,
         TrayAction::OpenDefault},
        {"the selection after a left release (NIN_SELECT) is the press's", kIcon, true, tray_mouse::kSelect,
         TrayAction::None},
        {"menu key or Shift+F10 (WM_CONTEXTMENU) opens the menu at the icon", kIcon, true,
         tray_mouse::kContextMenu, TrayAction::KeyMenu},
        {"another icon's key selection", 130, true, tray_mouse::kKeySelect, TrayAction::NotOurs},
        {"no window for the menu key", kIcon, false, tray_mouse::kContextMenu, TrayAction::NotOurs},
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

// What the shell sends in a row, and what each message does. A right
// click brings a release and then a context-menu request: one menu.
TEST(TrayMenuRequests, OneMenuForARightClickAndOneForTheMenuKey) {
    using namespace tray_mouse;
    // A right release makes the next context-menu request answer None, once. In release, request,
    // request the answers are ShowMenu, None, KeyMenu, so the second request is taken as the menu
    // key. A mouse move in between keeps the release remembered, while the left-button sequence
    // ends it; otherwise a shell that sends no request of its own would cost the user the next
    // press of the menu key.
    const struct {
        const char* name;
        std::vector<uint32_t> messages;
        std::vector<TrayAction> actions;
    } rows[] = {
        {"right click of a shell speaking version 3",
         {kRButtonDown, kRButtonUp, kContextMenu},
         {TrayAction::None, TrayAction::ShowMenu, TrayAction::None}},
        {"right click of an older shell",
         {kRButtonDown, kRButtonUp},
         {TrayAction::None, TrayAction::ShowMenu}},
        {"menu key", {kContextMenu}, {TrayAction::KeyMenu}},
        {"menu key twice", {kContextMenu, kContextMenu}, {TrayAction::KeyMenu, TrayAction::KeyMenu}},
        {"right click, then the menu key",
         {kRButtonUp, kContextMenu, kContextMenu},
         {TrayAction::ShowMenu, TrayAction::None, TrayAction::KeyMenu}},
        {"the pointer moving between release and request changes nothing",
         {kRButtonUp, kMouseMove, kContextMenu},
         {TrayAction::ShowMenu, TrayAction::None, TrayAction::None}},
        {"a shell that sends no request: the next key press still opens the menu",
         {kRButtonUp, kLButtonDown, kLButtonUp, kSelect, kContextMenu},
         {TrayAction::ShowMenu, TrayAction::None, TrayAction::None, TrayAction::None, TrayAction::KeyMenu}},
        {"Enter, Space, double-click",
         {kKeySelect, kKeySelect, kLButtonDown, kLButtonUp, kLButtonDblClk},
         {TrayAction::OpenDefault, TrayAction::OpenDefault, TrayAction::None, TrayAction::None,
          TrayAction::OpenDefault}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One object for the whole row, as the answers depend on the messages before; a new one
        // for the next row, so that no remembered release carries over.
        CTrayMenuRequests requests;
        // Fatal, because the loop indexes both lists with the same i.
        ASSERT_EQ(row.messages.size(), row.actions.size());
        for (size_t i = 0; i < row.messages.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(requests.Decide(kIcon, kIcon, true, row.messages[i]), row.actions[i]);
        }
    }
}

TEST(TrayMenuRequests, AnotherIconsMessagesLeaveTheOrderAlone) {
    CTrayMenuRequests requests;
    EXPECT_EQ(requests.Decide(kIcon, kIcon, true, tray_mouse::kRButtonUp), TrayAction::ShowMenu);
    // A left press on another icon falls between our release and our request. It must be turned
    // away before it touches the remembered release, or the request after it would open a second
    // menu.
    EXPECT_EQ(requests.Decide(130, kIcon, true, tray_mouse::kLButtonDown), TrayAction::NotOurs);
    EXPECT_EQ(requests.Decide(kIcon, kIcon, true, tray_mouse::kContextMenu), TrayAction::None);
}

} // namespace
