#pragma once
#include <windows.h>

#include "framework/wnd.h"

// A combo box (drop-down list): one message per method.
class CComboBox : public CWnd {
  public:
    // Appends a text; returns its index, or CB_ERR / CB_ERRSPACE.
    int AddString(const wchar_t* text) {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // The selected index, or CB_ERR with none.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // -1 clears the selection.
    int SetCurSel(int index) {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
    }
};
