#pragma once
#include <windows.h>

#include "framework/unique_handle.h"
#include "tray/tray_icon_win32.h"

// The small-icon size at a DPI (SM_CXSMICON as the system gives it for
// that DPI).
int TrayImageSize(int dpi);

// The notification icon's image: the program icon's own image for the
// small-icon size of a DPI, never one of another size stretched. Holds the
// image the icon shows for as long as it shows it.
class CTrayImage {
  public:
    // Takes the image of `instance`'s icon `id` for `dpi` unless the one held
    // already has that size, and shows it in `tray` (when given and its icon
    // has been created) before the old one is freed. False when nothing
    // changed: the size is the same, or the image cannot be loaded (the one
    // held stays).
    bool Follow(HINSTANCE instance, UINT id, int dpi, CTrayIcon* tray);

    HICON Get() const { return m_icon.get(); }
    // The image's width and height; 0 before the first.
    int Size() const { return m_nSize; }
    void Reset() {
        m_icon.reset();
        m_nSize = 0;
    }

  private:
    UniqueHicon m_icon;
    int m_nSize = 0;
};
