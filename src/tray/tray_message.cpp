#include "tray/tray_message.h"

TrayAction DecideTrayAction(uint64_t messageIconId, uint32_t iconId, bool hasTarget, uint64_t lParam) {
    if (messageIconId != iconId || !hasTarget) return TrayAction::NotOurs;
    switch (static_cast<uint16_t>(lParam)) {
    case tray_mouse::kRButtonUp:
        return TrayAction::ShowMenu;
    case tray_mouse::kLButtonDblClk:
        return TrayAction::OpenDefault;
    default:
        return TrayAction::None;
    }
}
