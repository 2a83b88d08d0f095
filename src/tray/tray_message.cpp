/*
 * Turns a notification callback into an action. The stateless decision maps one message; the class
 * method calls it first, then uses its single remembered flag to drop the menu request that trails
 * a right release.
 */
#include "tray/tray_message.h"

TrayAction DecideTrayAction(uint64_t messageIconId, uint32_t iconId, bool hasTarget, uint64_t lParam) {
    if (messageIconId != iconId || !hasTarget) return TrayAction::NotOurs;
    switch (static_cast<uint16_t>(lParam)) {
    case tray_mouse::kRButtonUp:
        return TrayAction::ShowMenu;
    case tray_mouse::kContextMenu:
        return TrayAction::KeyMenu;
    case tray_mouse::kLButtonDblClk:
    case tray_mouse::kKeySelect:
        return TrayAction::OpenDefault;
    default:
        return TrayAction::None;
    }
}

TrayAction CTrayMenuRequests::Decide(uint64_t messageIconId, uint32_t iconId, bool hasTarget,
                                     uint64_t lParam) {
    const TrayAction action = DecideTrayAction(messageIconId, iconId, hasTarget, lParam);
    if (action == TrayAction::NotOurs) return action;
    const uint16_t message = static_cast<uint16_t>(lParam);
    // Moves leave the flag alone, so release, move, menu request yields one menu; this icon's
    // other messages overwrite it.
    if (message == tray_mouse::kMouseMove) return action;
    const bool afterRelease = m_bAfterRightRelease;
    m_bAfterRightRelease = message == tray_mouse::kRButtonUp;
    if (action == TrayAction::KeyMenu && afterRelease) return TrayAction::None;
    return action;
}
