#include "reminders/popup/popup_icon_win32.h"

namespace {
void ReleaseIcon(PopupIconHandle icon) {
    ::DestroyIcon(reinterpret_cast<HICON>(icon));
}
} // namespace

PopupIcon AdoptIcon(HICON icon, int width, int height) {
    if (!icon) return {};
    return PopupIcon(reinterpret_cast<PopupIconHandle>(icon), width, height, &ReleaseIcon);
}

PopupIcon LoadPopupIcon(HINSTANCE module, int id, int size) {
    const HANDLE image = ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    return AdoptIcon(static_cast<HICON>(image), size, size);
}
