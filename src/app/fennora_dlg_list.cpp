#include "app/fennora_dlg.h"

#include "data/calendar.h"
#include "data/data_file.h"
#include "data/data_file_win32.h"
#include "data/list_compare.h"
#include "data/list_fill_win32.h"
#include "data/list_sorter_win32.h"
#include "framework/wide_text.h"

void CFennoraDlg::LoadItems() {
    // The day the first fill shows; a midnight just after it is the day
    // timer's to see.
    m_dateShown = LocalToday();
    if (!LoadDataFileNextToProgram(*m_pItems))
        ::MessageBoxW(m_hWnd, AsWide(kLoadFailedMessage), m_strProgramName.c_str(), MB_ICONERROR | MB_OK);
    FillList();
    SortList(m_nSortColumn, m_bSortAscending);
    // Handled in the modal loop, after the first show: popups made before
    // it would open under the window where owned windows do not stay above
    // their owner (wine), and the window shows without waiting for them.
    PostMessage(WM_LOADED_CHECK);
}

LRESULT CFennoraDlg::OnLoadedCheck(WPARAM, LPARAM) {
    // The window is drawn whole before the popups take their time.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Wine hears that the window is mapped only when the thread next looks
    // for input, and then raises the window once more: that look comes
    // before the popups. On Windows the call just finds input waiting.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    CheckReminders();
    return 0;
}

void CFennoraDlg::FillList() {
    if (!m_pItems) return;
    // The list's items point into m_rows: they go before it is replaced.
    m_listCtrl.DeleteAllItems();
    m_rows = MakeListRows(*m_pItems, m_dateShown, m_bShortDates != 0);
    FillListRows(m_listCtrl, m_rows);
}

void CFennoraDlg::SortList(uint8_t column, BOOL ascending) {
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    CListSorter sorter(&m_listCtrl, column);
    sorter.Sort(ascending != 0, SortKindForColumn(column));
}

void CFennoraDlg::CheckReminders() {
    // The lead-time box can lose the focus while the window is being
    // destroyed, after the records are gone.
    if (m_pItems) m_reminders.CheckReminders(m_listCtrl, m_nNotifyDays, m_hWnd);
}

LRESULT CFennoraDlg::OnPopupNotify(WPARAM code, LPARAM param) {
    return m_reminders.OnPopupNotify(code, param);
}
