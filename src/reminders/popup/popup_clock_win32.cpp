/*
 * Runs the popups' shared animation clock on a hidden message-only window. The first StartTimer
 * creates that window, each WM_TIMER then reaches the clock through OnMsgTimer, and Now supplies
 * the time in milliseconds. Since a timer's id is its period, the id alone tells the clock which
 * period is due.
 */
#include "reminders/popup/popup_clock_win32.h"

#include "framework/window_class.h"

const MessageEntry<CPopupClockWindow> CPopupClockWindow::kMessageTable[] = {
    MessageEntry<CPopupClockWindow>::Message(WM_TIMER, &CPopupClockWindow::OnMsgTimer),
};

bool CPopupClockWindow::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CWnd::OnMessageTable(m, result);
}

void CPopupClockWindow::StartTimer(unsigned period) {
    if (!m_hWnd) {
        const std::wstring className = RegisterWindowClass(0);
        // Without its window the clock cannot tick: the animations then stand
        // at their first frame, as they would without timers.
        if (className.empty() || !CreateEx(0, className, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr))
            return;
    }
    SetTimer(period, period);
}

void CPopupClockWindow::StopTimer(unsigned period) {
    KillTimer(period);
}

std::uint64_t CPopupClockWindow::Now() const {
    LARGE_INTEGER frequency{}, count{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&count);
    const auto ticks = static_cast<std::uint64_t>(count.QuadPart);
    const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
    // Whole seconds and the rest are converted apart, so that multiplying by 1000 cannot overflow
    // on a large count. At 10,000,000 ticks a second, 25,000,000 ticks give 2 * 1000 + 5,000,000 *
    // 1000 / 10,000,000 = 2500.
    return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

LRESULT CPopupClockWindow::OnMsgTimer(WPARAM id, LPARAM) {
    m_clock.OnTimer(static_cast<unsigned>(id));
    return 0;
}
