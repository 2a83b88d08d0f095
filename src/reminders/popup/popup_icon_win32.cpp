#include "reminders/popup/popup_icon_win32.h"

PopupIcon LoadPopupIcon(HINSTANCE module, int id, int size) {
    // Shared: every popup gets the one copy the system keeps for the module,
    // instead of loading the resource again; it is never destroyed.
    const HANDLE image =
        ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED);
    if (!image) return {};
    return PopupIcon(reinterpret_cast<PopupIconHandle>(image), size, size, nullptr);
}
