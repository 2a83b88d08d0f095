#pragma once
#include <windows.h>

#include "framework/wnd.h"
#include "reminders/popup/popup_clock.h"

// The popups' shared animation clock on a message-only window of its own,
// made when the first timer starts; its window timers are named by their
// periods.
class CPopupClockWindow : public CWnd, private PopupClockTimer {
  public:
    CPopupClockWindow() = default;
    CPopupClockWindow(const CPopupClockWindow&) = delete;
    CPopupClockWindow& operator=(const CPopupClockWindow&) = delete;

    CPopupClock& Clock() { return m_clock; }

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    void StartTimer(unsigned period) override;
    void StopTimer(unsigned period) override;
    std::uint64_t Now() const override;

    LRESULT OnMsgTimer(WPARAM id, LPARAM);

    static const MessageEntry<CPopupClockWindow> kMessageTable[];

    CPopupClock m_clock{*this};
};
