#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/wnd.h"

// Runs this thread's messages until done() holds or the deadline passes;
// returns done()'s last answer. Tests wait on states, never on time.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Runs the messages already waiting.
void PumpPending();

// The icons shown in wine's own notification area (one window each).
std::vector<HWND> TrayIconWindows();
// Waits until the notification area shows `count` icons.
bool WaitForTrayIcons(size_t count, DWORD timeoutMs = 5000);

// The top-level windows of this thread.
std::vector<HWND> ThreadWindows();

// A framework window that keeps every message it gets, for tests to look at.
class CRecordingWnd : public CWnd {
  public:
    // A visible top-level window like the program's dialog: caption, sizing
    // frame, small caption and a taskbar button of its own; its client area
    // is filled with the system colour `background`.
    bool Create(const wchar_t* title, RECT rc, int background = COLOR_BTNFACE);
    size_t Count(UINT msg) const;
    // The messages of one kind, in the order they came.
    std::vector<Message> Received(UINT msg) const;
    void Clear() { m_messages.clear(); }

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    std::vector<Message> m_messages;
};

// Every message posted to a window and still waiting, taken off the queue.
std::vector<MSG> TakePosted(HWND window);
// Those of one kind among them.
std::vector<MSG> OfKind(const std::vector<MSG>& messages, UINT msg);
