#include "app/fennora_dlg.h"

#include <time.h>

#include <utility>

#include "app/data_file_messages_win32.h"
#include "app/list_fill_win32.h"
#include "app/resource.h"
#include "data/data_file_win32.h"
#include "framework/module_path.h"

namespace {

// Dialog timers, each one-shot: re-aimed or killed when it fires.
constexpr UINT_PTR kDayTimer = 1;
constexpr UINT_PTR kDataFileTimer = 2; // the quiet period after a change of the data file

constexpr wchar_t kDataFileName[] = L"Fennora.ini";

bool DataFileIsGone() {
    if (::GetFileAttributesW(DataFilePath().c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

void CFennoraDlg::WatchDataFile() {
    // A folder that cannot be watched leaves the records as read at start-up.
    m_dataFileWatcher.Start(ProgramFolder(), kDataFileName, m_hWnd, WM_DATA_FILE_CHANGED);
}

void CFennoraDlg::StartLiveUpdates() {
    // The first read shows its own failure; it is not tried again.
    if (m_reload.Finished(CReloadSchedule::Outcome::Read))
        SetTimer(kDataFileTimer, CReloadSchedule::kQuietMs);
    CheckDate();
}

void CFennoraDlg::RefreshList() {
    FillList();
    SortList(m_nSortColumn, m_bSortAscending);
    FollowUpReminders();
}

void CFennoraDlg::CheckDate() {
    const DayCheck check = CheckDay(m_dateShown, UtcNowMs(), LocalTimeAt);
    // Replaces the timer still running, after a change of the clock.
    SetTimer(kDayTimer, check.waitMs);
    if (!check.changed) return;
    m_dateShown = check.today;
    RefreshList();
}

void CFennoraDlg::ReloadItems() {
    CReloadSchedule::Outcome outcome = CReloadSchedule::Outcome::Gone;
    // A file that is gone keeps the list as it was, without a word.
    if (m_personStore.IsOwnSave()) {
        // The watcher saw the program's own save, which the list shows
        // already: no second fill, and the selection stays.
        outcome = CReloadSchedule::Outcome::Read;
    } else if (!DataFileIsGone()) {
        // Read aside: a failure keeps the records shown. Overlong lines are
        // warned about as at start-up.
        CPersonRecords people;
        if (LoadDataFileNextToProgram(people, ShowLineWarningBox)) {
            // The people read as before keep their keys, and with them the
            // list's selection.
            const ListSelection selection = TakeSelection(m_listCtrl, *m_pItems);
            m_pItems->Load(std::move(people));
            FillListRows(m_listCtrl, *m_pItems);
            RestoreSelection(m_listCtrl, *m_pItems, selection);
            FollowUpReminders();
            outcome = CReloadSchedule::Outcome::Read;
        } else {
            outcome = CReloadSchedule::Outcome::Unopenable;
        }
    }
    if (m_reload.Finished(outcome)) SetTimer(kDataFileTimer, CReloadSchedule::kQuietMs);
}

LRESULT CFennoraDlg::OnTimer(WPARAM id, LPARAM) {
    switch (id) {
    case kDayTimer:
        CheckDate();
        return 0;
    case kDataFileTimer:
        KillTimer(kDataFileTimer);
        if (m_reload.QuietPeriodOver()) ReloadItems();
        return 0;
    default:
        return Default();
    }
}

LRESULT CFennoraDlg::OnTimeChange(WPARAM, LPARAM) {
    // The C library takes in a new time zone only when told to.
    _tzset();
    CheckDate();
    return 0;
}

LRESULT CFennoraDlg::OnPowerBroadcast(WPARAM event, LPARAM) {
    // The timer's count stood still while the machine slept.
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) CheckDate();
    return TRUE;
}

LRESULT CFennoraDlg::OnDataFileChanged(WPARAM, LPARAM) {
    // Each change starts the quiet period again.
    if (m_reload.Changed()) SetTimer(kDataFileTimer, CReloadSchedule::kQuietMs);
    return 0;
}

LRESULT CFennoraDlg::OnInitMenuPopup(WPARAM menu, LPARAM) {
    const auto popup = reinterpret_cast<HMENU>(menu);
    // The tray menu; the window menu has no such item.
    if (::GetMenuState(popup, ID_TRAY_START_WITH_WINDOWS, MF_BYCOMMAND) != static_cast<UINT>(-1))
        ::CheckMenuItem(popup, ID_TRAY_START_WITH_WINDOWS,
                        MF_BYCOMMAND | (m_autostart.IsOn() ? MF_CHECKED : MF_UNCHECKED));
    return Default();
}

void CFennoraDlg::OnStartWithWindows() {
    m_autostart.SetOn(!m_autostart.IsOn());
}
