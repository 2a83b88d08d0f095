#include <array>

#include "app/fennora_dlg.h"
#include "app/resource.h"
#include "app/window_layout.h"
#include "data/list_columns.h"
#include "framework/dpi_win32.h"

namespace {

// The list's person images are 16 pixels at 96 DPI.
constexpr int kListImageSize96 = 16;

BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
    ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

} // namespace

void CFennoraDlg::SetUpListImages() {
    // A new list before the old one goes: the list never shows a freed one.
    const int size = ScaleFrom96(kListImageSize96, m_nDpi);
    CImageList images;
    images.Create(size, size, ILC_COLOR32 | ILC_MASK, 0, 1);
    for (const int id : {IDI_MAN, IDI_WOMAN}) {
        // The icon's own image for this size, not a stretched one.
        const UniqueHicon icon{static_cast<HICON>(
            ::LoadImageW(m_hInstance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR))};
        images.Add(icon.get());
    }
    m_listCtrl.SetImageList(images.GetSafeHandle(), LVSIL_SMALL);
    m_imageList = std::move(images);
}

int CFennoraDlg::ColumnWidth(int column) const {
    return ScaleFrom96(layout::kColumnWidths96.at(static_cast<size_t>(column)), m_nDpi);
}

void CFennoraDlg::LoadTrayIcon() {
    // The notification area is on the primary monitor.
    m_trayImage.Follow(m_hInstance, IDR_MAINFRAME, DpiAtPoint(POINT{0, 0}), &m_trayIcon);
}

void CFennoraDlg::LayOutControls(int cx, int cy) {
    if (!m_listCtrl.GetSafeHwnd()) return;
    for (const layout::ControlPlace& place : layout::ControlPlaces(cx, cy, m_nDpi))
        ::MoveWindow(GetDlgItem(place.id), place.x, place.y, place.width, place.height, TRUE);
}

LRESULT CFennoraDlg::OnDpiChanged(WPARAM dpi, LPARAM suggested) {
    const int from = m_nDpi;
    const int to = LOWORD(dpi);
    if (to <= 0 || to == from) return 0;
    m_nDpi = to;

    // The template's font at the new DPI, for every control.
    LOGFONTW lf = m_lfDialog;
    lf.lfHeight = ::MulDiv(lf.lfHeight, to, m_nDialogFontDpi);
    lf.lfWidth = ::MulDiv(lf.lfWidth, to, m_nDialogFontDpi);
    if (UniqueHfont font{::CreateFontIndirectW(&lf)}) {
        ::EnumChildWindows(m_hWnd, SetChildFont, reinterpret_cast<LPARAM>(font.get()));
        m_hDialogFont = std::move(font);
    }

    SetUpListImages();
    for (int column = 0; column < static_cast<int>(layout::kColumnWidths96.size()); ++column) {
        const int width = static_cast<int>(m_listCtrl.SendMessage(LVM_GETCOLUMNWIDTH, column));
        m_listCtrl.SendMessage(LVM_SETCOLUMNWIDTH, column, layout::RescaledWidth(width, from, to));
    }
    // "Restore Original Size && Position" gives the original size as it is
    // at this DPI.
    m_rcOriginal.right =
        m_rcOriginal.left + layout::RescaledWidth(m_rcOriginal.right - m_rcOriginal.left, from, to);
    m_rcOriginal.bottom =
        m_rcOriginal.top + layout::RescaledWidth(m_rcOriginal.bottom - m_rcOriginal.top, from, to);

    const auto* r = reinterpret_cast<const RECT*>(suggested);
    if (r)
        SetWindowPos(nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // A suggested size like the old one sends no WM_SIZE.
    const RECT client = GetClientRect();
    LayOutControls(client.right - client.left, client.bottom - client.top);
    LoadTrayIcon();
    // Popups hear of a change of their own monitor's DPI; one not shown yet
    // may not, and takes it from here when this monitor is theirs.
    m_reminders.OnWorkAreaChanged();
    return 0;
}

LRESULT CFennoraDlg::OnDisplayChange(WPARAM, LPARAM) {
    const LRESULT result = Default();
    m_reminders.OnWorkAreaChanged();
    LoadTrayIcon();
    return result;
}

LRESULT CFennoraDlg::OnSettingChange(WPARAM action, LPARAM) {
    const LRESULT result = Default();
    if (action == SPI_SETWORKAREA) m_reminders.OnWorkAreaChanged();
    return result;
}
