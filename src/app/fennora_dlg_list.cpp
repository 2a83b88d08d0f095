#include "app/fennora_dlg.h"

#include <string>

#include "data/calendar.h"
#include "data/data_file.h"
#include "data/data_file_win32.h"
#include "data/list_compare.h"
#include "data/list_fill_win32.h"
#include "data/list_sorter_win32.h"
#include "framework/wide_text.h"
#include "framework/win_app.h"

void CFennoraDlg::LoadItems() {
    if (!LoadDataFileNextToProgram(*m_pItems)) {
        ::MessageBoxW(m_hWnd, ToWide(kLoadFailedMessage).c_str(), CWinApp::Current()->m_strAppName.c_str(),
                      MB_ICONERROR | MB_OK);
    }
    FillList();
    SortList(m_nSortColumn, m_bSortAscending);
    CheckReminders();
}

void CFennoraDlg::FillList() {
    if (m_pItems) FillListRows(m_listCtrl, *m_pItems, LocalToday(), m_bShortDates != 0);
}

void CFennoraDlg::SortList(uint8_t column, BOOL ascending) {
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    CListSorter sorter(&m_listCtrl, column);
    sorter.Sort(ascending != 0, SortKindForColumn(column));
}
