#include "tray/tray_image_win32.h"

#include <utility>

#include "framework/dpi_win32.h"

int TrayImageSize(int dpi) {
    return SystemMetricForDpi(SM_CXSMICON, dpi);
}

bool CTrayImage::Follow(HINSTANCE instance, UINT id, int dpi, CTrayIcon* tray) {
    const int size = TrayImageSize(dpi);
    if (size == m_nSize && m_icon) return false;
    UniqueHicon icon(static_cast<HICON>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_LOADTRANSPARENT)));
    if (!icon) return false; // the image shown so far stays
    // Before the tray icon exists it takes the image when it is created.
    if (tray && tray->GetNotifyIconData().hIcon)
        tray->ChangeIcon(icon.get()); // a refused change shows at the next re-add
    m_icon = std::move(icon);
    m_nSize = size;
    return true;
}
