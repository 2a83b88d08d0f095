#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "framework/wnd.h"

// A list-view control (SysListView32): one message per method.
class CListCtrl : public CWnd {
  public:
    int InsertColumn(int column, const wchar_t* heading, int format, int width);
    // Inserts a row with its text (LPSTR_TEXTCALLBACKW: the list asks its
    // parent with LVN_GETDISPINFOW whenever it needs a text of the row),
    // small-image index and item data; returns its index or -1.
    int InsertItem(int row, const wchar_t* text, int image, LPARAM data);
    std::wstring GetItemText(int row, int column) const;
    BOOL SetItemData(int row, LPARAM data);
    LPARAM GetItemData(int row) const;
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    BOOL DeleteItem(int row) {
        return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(row)));
    }
    // The next row after start (-1: from the first) with the LVNI_ flags, or -1.
    int GetNextItem(int start, UINT flags) const {
        return static_cast<int>(
            SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
    }
    // Sets the states in mask (LVIS_SELECTED, LVIS_FOCUSED...) to those of
    // state; row -1 is every row.
    BOOL SetItemState(int row, UINT state, UINT mask);
    UINT GetItemState(int row, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
    }
    BOOL SetItemText(int row, int column, const wchar_t* text);
    // With LVS_EX_CHECKBOXES: the row's check box (state image 2 checked, 1 not).
    BOOL GetCheck(int row) const {
        return (GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE;
    }
    BOOL SetCheck(int row, BOOL checked) {
        return SetItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    int SetSelectionMark(int row) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, row)); }
    BOOL EnsureVisible(int row, BOOL partialOK) {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), partialOK));
    }
    // The row's rectangle of the LVIR_ kind, in client pixels.
    BOOL GetItemRect(int row, RECT* rect, int kind) const {
        rect->left = kind;
        return static_cast<BOOL>(
            SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(rect)));
    }
    // Makes room for rows rows in advance.
    BOOL SetItemCount(int rows) {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(rows)));
    }
    // With redraw off the list neither paints nor updates its scroll bars.
    void SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }
    // Returns the image list held before; the list does not take ownership
    // when it has LVS_SHAREIMAGELISTS.
    HIMAGELIST SetImageList(HIMAGELIST images, int kind) {
        return reinterpret_cast<HIMAGELIST>(
            SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(images)));
    }
    // mask 0 replaces the whole extended style.
    DWORD SetExtendedStyle(DWORD mask, DWORD style) {
        return static_cast<DWORD>(
            SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(style)));
    }
};
