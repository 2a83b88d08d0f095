#include "reminders/reminder_quiet_win32.h"

#include <shellapi.h>

#include "framework/window_class.h"
#include "reminders/popup/draw_helpers_win32.h"

static_assert(static_cast<int>(NotificationState::NotPresent) == QUNS_NOT_PRESENT &&
              static_cast<int>(NotificationState::Busy) == QUNS_BUSY &&
              static_cast<int>(NotificationState::RunningD3dFullScreen) == QUNS_RUNNING_D3D_FULL_SCREEN &&
              static_cast<int>(NotificationState::PresentationMode) == QUNS_PRESENTATION_MODE &&
              static_cast<int>(NotificationState::AcceptsNotifications) == QUNS_ACCEPTS_NOTIFICATIONS &&
              static_cast<int>(NotificationState::QuietTime) == QUNS_QUIET_TIME);
// QUNS_APP (7) comes with the Windows 8 headers, beyond the version built for.

NotificationState ShellNotificationState() {
    using QueryFn = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
    // shell32 is loaded with the program; the call exists from Vista on.
    const auto query =
        LookUpProc<QueryFn>(::GetModuleHandleW(L"shell32.dll"), "SHQueryUserNotificationState");
    QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
    if (!query || FAILED(query(&state))) return NotificationState::AcceptsNotifications;
    return static_cast<NotificationState>(state);
}

const MessageEntry<CRecheckTimer> CRecheckTimer::kMessageTable[] = {
    MessageEntry<CRecheckTimer>::Message(WM_TIMER, &CRecheckTimer::OnMsgTimer),
};

bool CRecheckTimer::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CWnd::OnMessageTable(m, result);
}

void CRecheckTimer::Start(unsigned periodMs) {
    if (!m_hWnd) {
        const std::wstring className = RegisterWindowClass(0);
        // Without its window nothing rechecks: what waits opens with the
        // next reminder check that finds the quiet over.
        if (className.empty() || !CreateEx(0, className, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr))
            return;
    }
    SetTimer(kTimerId, periodMs);
}

void CRecheckTimer::Stop() {
    if (m_hWnd) KillTimer(kTimerId);
}

LRESULT CRecheckTimer::OnMsgTimer(WPARAM id, LPARAM) {
    if (id == kTimerId && m_onTick) m_onTick();
    return 0;
}
