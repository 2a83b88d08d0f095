#pragma once
#include <windows.h>

// What screen readers learn about a popup window: its name is the window's
// text (set to the popup's message), its role is an alert, and an alert
// event is raised when it has come into view.

#include <oleacc.h>

// The object itself, with one reference for the caller: it takes over the
// reference to `standard`, the window's standard client object, or answers
// alone without one.
IAccessible* CreatePopupAccessible(HWND popup, IAccessible* standard);

// The popup's answer to WM_GETOBJECT: for the client area, the standard
// object of the window with the role of an alert and the window's text as
// its name; anything else is left to DefWindowProc (`handled` false).
LRESULT AnswerAccessibleObject(HWND popup, WPARAM flags, LPARAM objectId, bool& handled);

// Tells accessibility tools that the popup has come into view.
void RaiseAlertEvent(HWND popup);

// COM on this thread for the accessible objects' marshalling, initialised
// the first time it is asked for and released with its owner on the same
// thread.
class CComApartment {
  public:
    CComApartment() = default;
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;
    ~CComApartment();

    void Ensure();

  private:
    bool m_bAsked = false;
    bool m_bInitialized = false;
};
