#include "app/fennora_dlg.h"

#include <string>
#include <utility>

#include "app/resource.h"
#include "app/settings_store_win32.h"
#include "app/settings_values.h"
#include "app/window_layout.h"
#include "data/list_columns.h"
#include "framework/dpi_win32.h"
#include "framework/resources.h"
#include "geometry/rect_win32.h"

CFennoraDlg::CFennoraDlg(HINSTANCE instance, const CSettingsStore& settings, std::wstring programName,
                         BOOL startMinimized)
    : CDialog(IDD_FENNORA_DIALOG, nullptr, instance), m_hInstance(instance), m_settings(settings),
      m_strProgramName(std::move(programName)),
      m_hIcon(::LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME))), m_bStartMinimized(startMinimized),
      m_reminders(instance, {IDI_POPUP_MAN, IDI_POPUP_WOMAN, IDI_POPUP_CLOSE}) {
    const DialogSettings values = m_settings.ReadDialogSettings();
    m_bShortDates = values.shortDates;
    m_nSortColumn = values.sortColumn;
    m_bSortAscending = values.sortAscending;
    m_nNotifyDays = values.notifyDays;
    m_pItems =
        std::make_unique<CPeople>(m_dateShown, m_bShortDates != 0, m_nSortColumn, m_bSortAscending != 0);
}

// The members go in reverse order of declaration: the popups first, then
// the label, the tray icon, the image list and the list.
CFennoraDlg::~CFennoraDlg() = default;

void CFennoraDlg::DoDataExchange() {
    BindControl(IDC_LIST, m_listCtrl);
    BindControl(IDC_LINK, m_link);
}

BOOL CFennoraDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The template is laid out at the DPI the window was made at; later
    // changes are the dialog's own to follow.
    KeepDialogLayoutOwn(m_hWnd);
    m_nDpi = DpiForWindow(m_hWnd);
    if (const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        ::GetObjectW(font, sizeof m_lfDialog, &m_lfDialog);
    m_nDialogFontDpi = m_nDpi;

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    LoadTrayIcon();
    m_trayIcon.CreateTrayIcon(this, m_hInstance, m_trayImage.Get(), IDR_TRAY_MENU);

    SetUpList();

    if (m_bShortDates) ::SendDlgItemMessageW(m_hWnd, IDC_SHORT_DATES, BM_SETCHECK, BST_CHECKED, 0);
    // The box reports the change and OnNotifyDaysChanged stores the same value again.
    ::SetDlgItemTextW(m_hWnd, IDC_NOTIFY_DAYS, std::to_wstring(m_nNotifyDays).c_str());

    m_link.SetTextColour(0xFF0000);
    m_link.EnableNotify();
    m_link.SetHoverCursor(::LoadCursorW(m_hInstance, MAKEINTRESOURCEW(IDC_HAND_CURSOR)));
    m_link.SetWindowText(LoadStringResource(m_hInstance, IDS_NOTICE).c_str());

    WatchDataFile();
    LoadItems();
    StartLiveUpdates();

    const RECT rc = GetWindowRect();
    PlaceBottomRight(rc.right - rc.left, rc.bottom - rc.top);
    m_rcOriginal = GetWindowRect();
    RestoreWindowPosition();
    return TRUE;
}

void CFennoraDlg::SetUpList() {
    // The image list stays ours: without this style the list would destroy it
    // with its window, before m_imageList does.
    m_listCtrl.ModifyStyle(0, LVS_SHAREIMAGELISTS);
    SetUpListImages();

    m_listCtrl.InsertColumn(ColumnName, L"Name", LVCFMT_LEFT, ColumnWidth(ColumnName));
    m_listCtrl.InsertColumn(ColumnBirthday, L"Birthday", LVCFMT_LEFT, ColumnWidth(ColumnBirthday));
    m_listCtrl.InsertColumn(ColumnDaysLeft, L"Days Left", LVCFMT_LEFT, ColumnWidth(ColumnDaysLeft));
    m_listCtrl.InsertColumn(ColumnAge, L"Age", LVCFMT_LEFT, ColumnWidth(ColumnAge));
    m_listCtrl.SetExtendedStyle(0, LVS_EX_FULLROWSELECT);
}

void CFennoraDlg::PlaceBottomRight(int w, int h) {
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    const Point origin = layout::BottomRightOrigin(ToRect(work), w, h);
    MoveWindow(origin.x, origin.y, w, h, TRUE);
}

void CFennoraDlg::RestoreWindowPosition() {
    const std::optional<RECT> saved = m_settings.ReadWindowPosition();
    if (!saved) return;
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    // Applied as stored, even off screen: "Restore Original Size && Position" brings it back.
    MoveWindow(saved->left, saved->top, settings::StoredSpan(saved->left, saved->right),
               settings::StoredSpan(saved->top, saved->bottom), TRUE);
}

BOOL CFennoraDlg::DestroyWindow() {
    m_settings.WriteWindowPosition(GetWindowRect());
    m_pItems.reset();
    m_trayImage.Reset();
    m_settings.WriteDialogSettings({m_bShortDates, m_nSortColumn, m_bSortAscending, m_nNotifyDays});
    return CDialog::DestroyWindow();
}
