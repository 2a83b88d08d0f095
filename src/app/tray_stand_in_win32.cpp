#include "app/tray_stand_in_win32.h"

#include "framework/unique_handle.h"

namespace {
// An invisible owner keeps the window hidden even when something shows it
// while it is away (the first show of a dialog that starts in the tray), and
// takes its taskbar button away.
HWND HiddenOwner() {
    static UniqueHwnd owner;
    if (!owner || !::IsWindow(owner.get()))
        owner.reset(::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      ::GetModuleHandleW(nullptr), nullptr));
    return owner.get();
}
} // namespace

void AnimateToTray(HWND window) {
    if (const HWND owner = HiddenOwner()) ::SetParent(window, owner);
    ::SetWindowLongW(window, GWL_STYLE, ::GetWindowLongW(window, GWL_STYLE) & ~WS_VISIBLE);
}

void AnimateFromTray(HWND window) {
    ::SetParent(window, nullptr);
    ::SetWindowLongW(window, GWL_STYLE, ::GetWindowLongW(window, GWL_STYLE) | WS_VISIBLE);
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    ::SetActiveWindow(window);
    ::SetForegroundWindow(window);
}
