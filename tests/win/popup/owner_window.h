#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "popup_win_util.h"
#include "reminders/reminder_popups_win32.h"

// A window that owns reminders the way the program's dialog does: it hands
// the popups' reports to its CReminderPopups, after writing them down.
class OwnerWindow {
  public:
    OwnerWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"FennoraPopupTestOwner";
        ::RegisterClassW(&wc); // fails harmlessly when already registered
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The pointer rests away from the popups' corner: a popup under it
        // would be fully opaque.
        ::SetCursorPos(0, 0);
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    ~OwnerWindow() {
        reminders.reset(); // open popups go without a report
        ::DestroyWindow(m_hWnd);
    }

    CPopupControl* OpenReminder(const std::u16string& email = u"anna@example.org") {
        return &reminders->OpenReminder(AnnaTexts(email), false, m_hWnd);
    }
    const std::vector<std::unique_ptr<CPopupControl>>& Popups() const { return reminders->Popups(); }

    HWND Hwnd() const { return m_hWnd; }

    CPopupResources resources{BlueStyle()}; // for popups of the tests' own
    std::unique_ptr<CReminderPopups> reminders =
        std::make_unique<CReminderPopups>(::GetModuleHandleW(nullptr), kReminderIcons);
    std::vector<PopupState> states;
    std::vector<int> clicks;
    bool openLinks = false; // clicks go on to the shell as the program's

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<OwnerWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (msg != WM_POPUP_NOTIFY || !self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
        if (wParam == PN_ITEM_CLICKED) {
            self->clicks.push_back(reinterpret_cast<CPopupItem*>(lParam)->m_nID);
            if (!self->openLinks) return 1;
        } else {
            self->states.push_back(CPopupControl::FromNotifyParam(lParam)->Core().m_nState);
        }
        return self->reminders ? self->reminders->OnPopupNotify(wParam, lParam) : 1;
    }

    HWND m_hWnd;
};

inline RECT WorkArea() {
    RECT rc{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
    return rc;
}

inline int Alpha(HWND hwnd) {
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (!::GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags) || !(flags & LWA_ALPHA)) return -1;
    return alpha;
}

// Puts the pointer on a point of the window's client area. A popup asks to
// be told when the pointer leaves it, which only a window under the pointer
// can be.
inline void PointAt(HWND hwnd, int x, int y) {
    POINT at{x, y};
    ::ClientToScreen(hwnd, &at);
    ::SetCursorPos(at.x, at.y);
}

// A click as a hand makes it: the pointer comes to the point first.
inline void Click(HWND hwnd, int x, int y) {
    PointAt(hwnd, x, y);
    const LPARAM at = MAKELPARAM(x, y);
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
}
