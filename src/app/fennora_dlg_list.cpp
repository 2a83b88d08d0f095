#include "app/fennora_dlg.h"

#include "app/data_file_messages_win32.h"
#include "app/list_fill_win32.h"
#include "app/list_sorter_win32.h"
#include "data/calendar.h"
#include "data/data_file_win32.h"

void CFennoraDlg::LoadItems() {
    // The day the first fill shows; a midnight just after it is the day
    // timer's to see.
    m_dateShown = LocalToday();
    CPersonRecords people;
    if (!LoadDataFileNextToProgram(people, ShowLineWarningBox)) ShowLoadFailedBox(m_hWnd, m_strProgramName);
    // The records read before a failure stand.
    m_pItems->Load(std::move(people));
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
    const ListSelection selection = TakeSelection(m_listCtrl, *m_pItems);
    m_pItems->SetDay(m_dateShown);
    m_pItems->SetShortDates(m_bShortDates != 0);
    FillListRows(m_listCtrl, *m_pItems);
    RestoreSelection(m_listCtrl, *m_pItems, selection);
}

void CFennoraDlg::SortList(uint8_t column, BOOL ascending) {
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    if (!m_pItems) return;
    CListSorter sorter(&m_listCtrl, m_pItems.get(), column);
    sorter.Sort(ascending != 0);
}

void CFennoraDlg::ShowPeopleChange(std::optional<size_t> select) {
    if (!m_pItems) return;
    FillListRows(m_listCtrl, *m_pItems);
    // The rows moved under the list's states: only the changed one keeps one.
    SelectOnly(m_listCtrl, select ? static_cast<int>(*select) : -1);
    FollowUpReminders();
}

void CFennoraDlg::CheckReminders() {
    // The lead-time box can lose the focus while the window is being
    // destroyed, after the records are gone.
    if (m_pItems) m_reminders.CheckReminders(*m_pItems, m_nNotifyDays, m_hWnd);
}

void CFennoraDlg::FollowUpReminders() {
    if (!m_pItems) return;
    // No reminder shows what the list no longer has.
    m_reminders.CloseRemindersOfPeopleGone(*m_pItems);
    CheckReminders();
}

LRESULT CFennoraDlg::OnPopupNotify(WPARAM code, LPARAM param) {
    return m_reminders.OnPopupNotify(code, param);
}
