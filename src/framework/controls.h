#pragma once
#include <windows.h>

#include "framework/wnd.h"

// A static text control.
class CStatic : public CWnd {};

// An edit box; its text goes through CWnd::GetWindowText/SetWindowText.
class CEdit : public CWnd {};

// A button; the check methods serve check boxes.
class CButton : public CWnd {
  public:
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
};
