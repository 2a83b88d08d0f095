/*
 * Lets a test drive the message queue of its own thread and then look at the windows, icons and
 * messages that result. Waiting is built on one loop that asks a condition, dispatches what is
 * queued and sleeps briefly; the wait for tray icons just supplies a condition to it. Messages
 * dispatched this way reach the recording window, while posted ones can instead be taken off the
 * queue undispatched.
 */
#include "win/support/win_test_util.h"

#include <algorithm>
#include <iterator>

#include "framework/window_class.h"

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        // Asks once more, so a condition that came true since the last look still counts; with a
        // timeout of 0 nothing is pumped at all.
        if (::GetTickCount64() >= deadline) return done();
        PumpPending();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpPending() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

std::vector<HWND> TrayIconWindows() {
    std::vector<HWND> icons;
    const HWND tray = ::FindWindowW(L"__winex11_standalone_tray", nullptr);
    if (!tray) return icons;
    for (HWND icon = ::FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr); icon;
         icon = ::FindWindowExW(tray, icon, L"__winex11_tray_icon", nullptr))
        if (::IsWindowVisible(icon)) icons.push_back(icon);
    return icons;
}

bool WaitForTrayIcons(size_t count, DWORD timeoutMs) {
    return PumpUntil([count] { return TrayIconWindows().size() == count; }, timeoutMs);
}

namespace {
BOOL CALLBACK AddWindow(HWND window, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
    return TRUE;
}
} // namespace

std::vector<HWND> ThreadWindows() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &AddWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool CRecordingWnd::Create(const wchar_t* title, RECT rc, int background) {
    // A class brush that names a system colour is the colour's index plus one, so COLOR_BTNFACE
    // (15) is passed as 16.
    const std::wstring windowClass =
        RegisterWindowClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background) + 1));
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, windowClass, title,
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, rc.left, rc.top,
                    rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr);
}

size_t CRecordingWnd::Count(UINT msg) const {
    return Received(msg).size();
}

std::vector<Message> CRecordingWnd::Received(UINT msg) const {
    std::vector<Message> kind;
    std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(kind),
                 [msg](const Message& m) { return m.msg == msg; });
    return kind;
}

LRESULT CRecordingWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Stored before the handling, so messages sent from inside the handler come later in the list.
    m_messages.push_back({msg, wParam, lParam});
    return CWnd::WindowProc(msg, wParam, lParam);
}

std::vector<MSG> TakePosted(HWND window) {
    std::vector<MSG> taken;
    MSG m;
    // Leaves input and paint messages in the queue; PM_QS_POSTMESSAGE covers timers and hotkeys
    // besides posted messages.
    while (::PeekMessageW(&m, window, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE))
        taken.push_back(m);
    return taken;
}

std::vector<MSG> OfKind(const std::vector<MSG>& messages, UINT msg) {
    std::vector<MSG> kind;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(kind),
                 [msg](const MSG& m) { return m.message == msg; });
    return kind;
}
