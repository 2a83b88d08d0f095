/*
 * Routes the main window's messages to their handlers and holds those for painting, the option
 * controls, the tray and the list's notifications. OnMessageTable looks up kMessageTable, while
 * OnNotify first picks out the list's text requests and header clicks by hand. The option handlers
 * store what the user set in m_bShortDates or m_nNotifyDays, and the filling, sorting and reminder
 * methods work from those members. Minimize and close both lead to m_trayOwner, which also brings
 * the window back.
 */
#include "app/fennora_dlg.h"

#include <shellapi.h>

#include "app/list_fill_win32.h"
#include "app/notify_days.h"
#include "app/resource.h"
#include "app/sort_rule.h"
#include "app/window_layout.h"
#include "framework/paint_dc.h"
#include "framework/resources.h"
#include "framework/wide_text.h"

using Entry = MessageEntry<CFennoraDlg>;

// Pairs each message, control code, command or list notification with its handler. Requests for
// row text and header clicks have no entry here, since OnNotify deals with them.
const Entry CFennoraDlg::kMessageTable[] = {
    Entry::Message(WM_PAINT, &CFennoraDlg::OnPaint),
    Entry::Message(WM_QUERYDRAGICON, &CFennoraDlg::OnQueryDragIcon),
    Entry::Control(BN_CLICKED, IDC_SHORT_DATES, &CFennoraDlg::OnShortDatesClicked),
    Entry::Control(EN_CHANGE, IDC_NOTIFY_DAYS, &CFennoraDlg::OnNotifyDaysChanged),
    Entry::Control(EN_KILLFOCUS, IDC_NOTIFY_DAYS, &CFennoraDlg::OnNotifyDaysKillFocus),
    Entry::Control(STN_CLICKED, IDC_LINK, &CFennoraDlg::OnLinkClicked),
    Entry::Message(WM_SYSCOMMAND, &CFennoraDlg::OnSysCommand),
    Entry::Message(TRAY_CALLBACK_MESSAGE, &CFennoraDlg::OnTrayCallback),
    Entry::Command(ID_TRAY_OPEN, &CFennoraDlg::OnTrayOpen),
    Entry::Message(WM_SHOWWINDOW, &CFennoraDlg::OnShowWindow),
    Entry::Message(WM_SIZE, &CFennoraDlg::OnSize),
    Entry::Command(ID_TRAY_RESTORE, &CFennoraDlg::OnTrayRestore),
    Entry::Message(WM_POPUP_NOTIFY, &CFennoraDlg::OnPopupNotify),
    Entry::Message(WM_LOADED_CHECK, &CFennoraDlg::OnLoadedCheck),
    // Keeping the list true while the program runs (fennora_dlg_live.cpp).
    Entry::Message(WM_TIMER, &CFennoraDlg::OnTimer),
    Entry::Message(WM_TIMECHANGE, &CFennoraDlg::OnTimeChange),
    Entry::Message(WM_POWERBROADCAST, &CFennoraDlg::OnPowerBroadcast),
    Entry::Message(WM_DATA_FILE_CHANGED, &CFennoraDlg::OnDataFileChanged),
    Entry::Message(WM_INITMENUPOPUP, &CFennoraDlg::OnInitMenuPopup),
    Entry::Command(ID_TRAY_START_WITH_WINDOWS, &CFennoraDlg::OnStartWithWindows),
    // Display scaling and the work area (fennora_dlg_dpi.cpp).
    Entry::Message(WM_DPICHANGED, &CFennoraDlg::OnDpiChanged),
    Entry::Message(WM_DISPLAYCHANGE, &CFennoraDlg::OnDisplayChange),
    Entry::Message(WM_SETTINGCHANGE, &CFennoraDlg::OnSettingChange),
    // Editing the people (fennora_dlg_edit.cpp).
    Entry::Message(WM_CONTEXTMENU, &CFennoraDlg::OnContextMenu),
    Entry::Notify(LVN_KEYDOWN, IDC_LIST, &CFennoraDlg::OnListKeyDown),
    Entry::Notify(NM_DBLCLK, IDC_LIST, &CFennoraDlg::OnListDoubleClick),
    Entry::Command(ID_PERSON_ADD, &CFennoraDlg::OnAddPerson),
    Entry::Command(ID_PERSON_EDIT, &CFennoraDlg::OnEditPerson),
    Entry::Command(ID_PERSON_DELETE, &CFennoraDlg::OnDeletePerson),
    Entry::Command(ID_PERSON_MAIL, &CFennoraDlg::OnWriteMail),
    Entry::Command(ID_OPEN_DATA_FILE, &CFennoraDlg::OnOpenDataFile),
    // Contacts in, calendar out (fennora_dlg_contacts.cpp).
    Entry::Command(ID_IMPORT_CONTACTS, &CFennoraDlg::OnImportContacts),
    Entry::Command(ID_EXPORT_CALENDAR, &CFennoraDlg::OnExportCalendar),
};

// The base class's table is asked only when this one does not take the message, so an entry here
// wins over one there.
bool CFennoraDlg::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CDialog::OnMessageTable(m, result);
}

LRESULT CFennoraDlg::OnPaint(WPARAM, LPARAM) {
    // Tested before CPaintDC is made: its BeginPaint validates the update region, and Default
    // would then find nothing left to paint in a window of normal size.
    if (!IsIconic()) return Default();
    CPaintDC dc(m_hWnd);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const RECT rc = GetClientRect();
    // Centres the icon, with the + 1 rounding a half pixel up: a 40 pixel client and a 32 pixel
    // icon give 9 / 2 = 4, a 41 pixel client 10 / 2 = 5.
    const int x = (rc.right - rc.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.bottom - rc.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
    return 0;
}

LRESULT CFennoraDlg::OnQueryDragIcon(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_hIcon);
}

// FillList hands the new date form to the records and fills the rows again; SortList then applies
// the sort column and direction in force before the click.
void CFennoraDlg::OnShortDatesClicked() {
    m_bShortDates = ::IsDlgButtonChecked(m_hWnd, IDC_SHORT_DATES) == BST_CHECKED ? 1 : 0;
    FillList();
    SortList(m_nSortColumn, m_bSortAscending);
}

// Runs at each keystroke, so it only stores the number. The reminders wait for the box to lose the
// focus; otherwise typing 14 would first check for 1 day.
void CFennoraDlg::OnNotifyDaysChanged() {
    const HWND box = GetDlgItem(IDC_NOTIFY_DAYS);
    // One more than the length, for the terminating null. GetWindowTextW returns the count without
    // it, so "14" takes a buffer of 3 and is cut back to 2; an empty box gives an empty string.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    m_nNotifyDays = NotifyDaysFromText(ToU16(text));
}

void CFennoraDlg::OnNotifyDaysKillFocus() {
    CheckReminders();
}

void CFennoraDlg::OnLinkClicked() {
    // A failure (no program for web pages) is not reported: the click just does nothing.
    const std::wstring page = LoadStringResource(m_hInstance, IDS_WEB_PAGE);
    ::ShellExecuteW(m_hWnd, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CFennoraDlg::OnSysCommand(WPARAM command, LPARAM) {
    // Compared whole, low bits included, as the commands arrive from the
    // caption buttons, Alt+F4 and the window menu.
    if (command == SC_MINIMIZE || command == SC_CLOSE) {
        // Default is not called here, so SC_CLOSE never becomes a WM_CLOSE: the window goes to the
        // tray and the program keeps running.
        m_trayOwner.AnimateToTray(m_hWnd);
        return 0;
    }
    return Default();
}

// A left press toggles the window between screen and tray. Other mouse messages go to m_trayIcon.
LRESULT CFennoraDlg::OnTrayCallback(WPARAM iconId, LPARAM mouseMessage) {
    if (LOWORD(mouseMessage) == WM_LBUTTONDOWN) {
        if (IsWindowVisible())
            m_trayOwner.AnimateToTray(m_hWnd);
        else
            m_trayOwner.AnimateFromTray(m_hWnd);
    } else {
        m_trayIcon.HandleTrayMessage(iconId, mouseMessage);
    }
    return 0;
}

void CFennoraDlg::OnTrayOpen() {
    // Unlike a left click on the icon, this command only opens: a window already visible is left
    // alone.
    if (!IsWindowVisible()) m_trayOwner.AnimateFromTray(m_hWnd);
}

LRESULT CFennoraDlg::OnShowWindow(WPARAM show, LPARAM) {
    Default();
    if (!show) return 0;
    // Clearing m_bFirstShow lets later shows, such as those from the tray, go straight to
    // SetWindowPos instead of back to the tray.
    if (m_bFirstShow && m_bStartMinimized) {
        m_trayOwner.AnimateToTray(m_hWnd);
        m_bFirstShow = FALSE;
    }
    // Stays out of sight after AnimateToTray: the window's owner is hidden.
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return 0;
}

LRESULT CFennoraDlg::OnSize(WPARAM, LPARAM size) {
    Default();
    // WM_SIZE carries the client width in the low word and the height in the high one.
    // LayOutControls does nothing while the list has no window yet.
    LayOutControls(LOWORD(size), HIWORD(size));
    return 0;
}

// Only the size of m_rcOriginal counts, which OnDpiChanged keeps in step with the scaling; its
// left and top are not used.
void CFennoraDlg::OnTrayRestore() {
    PlaceBottomRight(m_rcOriginal.right - m_rcOriginal.left, m_rcOriginal.bottom - m_rcOriginal.top);
}

bool CFennoraDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* notify = reinterpret_cast<const NMHDR*>(lParam);
    if (notify->hwndFrom == m_listCtrl.GetSafeHwnd()) {
        if (notify->code == LVN_GETDISPINFOW) {
            // The people are gone while the window is being destroyed.
            if (m_pItems) SupplyRowText(*reinterpret_cast<NMLVDISPINFOW*>(lParam), *m_pItems);
            *result = 0;
            return true;
        }
        if (notify->code == LVN_DELETEALLITEMS) {
            // No LVN_DELETEITEM for each row: nothing here needs to know.
            *result = TRUE;
            return true;
        }
    }
    // Any header's click counts: the list is the only control with one.
    const auto* header = reinterpret_cast<const NMHEADERW*>(lParam);
    // Only hdr may be read before this test, as other notifications need not be as long as
    // NMHEADERW.
    if (header->hdr.code == HDN_ITEMCLICKA || header->hdr.code == HDN_ITEMCLICKW) {
        const int column = header->iItem;
        // The direction is worked out from the old sort column and direction, before SortList
        // overwrites both.
        SortList(static_cast<uint8_t>(column),
                 DirectionAfterColumnClick(column, m_nSortColumn, m_bSortAscending));
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
