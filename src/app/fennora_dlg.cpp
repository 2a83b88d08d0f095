#include "app/fennora_dlg.h"

#include <string>

#include "app/resource.h"
#include "app/settings_store_win32.h"
#include "app/window_layout.h"
#include "framework/resources.h"
#include "framework/win_app.h"

namespace {
HINSTANCE Instance() {
    return CWinApp::Current()->m_hInstance;
}
} // namespace

CFennoraDlg::CFennoraDlg(BOOL startMinimized)
    : CDialog(IDD_FENNORA_DIALOG), m_hIcon(nullptr), m_bStartMinimized(startMinimized) {
    m_hIcon = ::LoadIconW(Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    m_pItems = std::make_unique<CItemArray>();
    const DialogSettings settings = ReadDialogSettings(*CWinApp::Current());
    m_bShortDates = settings.shortDates;
    m_nSortColumn = settings.sortColumn;
    m_bSortAscending = settings.sortAscending;
    m_nNotifyDays = settings.notifyDays;
}

CFennoraDlg::~CFennoraDlg() {
    // The popups go first, the last one first; the members then go in
    // reverse order of declaration: label, tray icon, image list, list.
    while (!m_popups.empty())
        m_popups.pop_back();
}

void CFennoraDlg::DoDataExchange() {
    BindControl(IDC_LIST, m_listCtrl);
    BindControl(IDC_LINK, m_link);
}

BOOL CFennoraDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    m_hTrayIcon.reset(static_cast<HICON>(
        ::LoadImageW(Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 16, 16, LR_LOADTRANSPARENT)));
    m_trayIcon.CreateTrayIcon(this, m_hTrayIcon.get());

    SetUpList();

    if (m_bShortDates) ::SendDlgItemMessageW(m_hWnd, IDC_SHORT_DATES, BM_SETCHECK, BST_CHECKED, 0);
    // The box reports the change and OnNotifyDaysChanged stores the same value again.
    ::SetDlgItemTextW(m_hWnd, IDC_NOTIFY_DAYS, std::to_wstring(m_nNotifyDays).c_str());

    m_link.SetTextColour(0xFF0000);
    m_link.EnableNotify();
    m_link.SetHoverCursor(::LoadCursorW(Instance(), MAKEINTRESOURCEW(IDC_HAND_CURSOR)));
    m_link.SetWindowText(LoadStringResource(Instance(), IDS_NOTICE).c_str());

    LoadItems();

    const RECT rc = GetWindowRect();
    PlaceBottomRight(rc.right - rc.left, rc.bottom - rc.top);
    m_rcOriginal = GetWindowRect();
    RestoreWindowPosition();
    return TRUE;
}

void CFennoraDlg::SetUpList() {
    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
    for (const int id : {IDI_MAN, IDI_WOMAN}) {
        const UniqueHicon icon{static_cast<HICON>(
            ::LoadImageW(Instance(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR))};
        m_imageList.Add(icon.get());
    }
    // The image list stays ours: without this style the list would destroy it
    // with its window, before m_imageList does.
    m_listCtrl.ModifyStyle(0, LVS_SHAREIMAGELISTS);
    m_listCtrl.SetImageList(m_imageList.GetSafeHandle(), LVSIL_SMALL);

    m_listCtrl.InsertColumn(0, L"Name", LVCFMT_LEFT, 145);
    m_listCtrl.InsertColumn(1, L"Birthday", LVCFMT_LEFT, 105);
    m_listCtrl.InsertColumn(2, L"Days Left", LVCFMT_LEFT, 70);
    m_listCtrl.InsertColumn(3, L"Age", LVCFMT_LEFT, 60);
    m_listCtrl.SetExtendedStyle(0, LVS_EX_FULLROWSELECT);
}

void CFennoraDlg::PlaceBottomRight(int w, int h) {
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    const layout::Point origin =
        layout::BottomRightOrigin(work.left, work.top, work.right, work.bottom, w, h);
    MoveWindow(origin.x, origin.y, w, h, TRUE);
}

void CFennoraDlg::RestoreWindowPosition() {
    const std::optional<RECT> saved = ReadWindowPosition(*CWinApp::Current());
    if (!saved) return;
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    // Applied as stored, even off screen: "Restore Original Size && Position" brings it back.
    MoveWindow(saved->left, saved->top, saved->right - saved->left, saved->bottom - saved->top, TRUE);
}

BOOL CFennoraDlg::DestroyWindow() {
    const CWinApp& app = *CWinApp::Current();
    WriteWindowPosition(app, GetWindowRect());
    m_pItems.reset();
    m_hTrayIcon.reset();
    WriteDialogSettings(app, {m_bShortDates, m_nSortColumn, m_bSortAscending, m_nNotifyDays});
    return CDialog::DestroyWindow();
}
