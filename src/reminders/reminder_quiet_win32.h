#pragma once
#include <windows.h>

#include <functional>

#include "framework/wnd.h"
#include "reminders/reminder_quiet.h"

// What the shell says about notifications now (SHQueryUserNotificationState,
// looked up at run time). A shell without the call, or one that cannot say,
// accepts notifications.
NotificationState ShellNotificationState();

// One repeating timer on a message-only window of its own, made when the
// timer first starts.
class CRecheckTimer : public CWnd {
  public:
    explicit CRecheckTimer(std::function<void()> onTick) : m_onTick(std::move(onTick)) {}
    CRecheckTimer(const CRecheckTimer&) = delete;
    CRecheckTimer& operator=(const CRecheckTimer&) = delete;
    ~CRecheckTimer() override { DestroyWindow(); }

    static constexpr UINT_PTR kTimerId = 1;

    void Start(unsigned periodMs);
    void Stop();

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    LRESULT OnMsgTimer(WPARAM id, LPARAM);

    static const MessageEntry<CRecheckTimer> kMessageTable[];

    std::function<void()> m_onTick;
};
