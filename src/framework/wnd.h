#pragma once
#include <windows.h>

#include <string>

#include "framework/cmd_target.h"

// A C++ object bound to one window. All windows of the program, our own
// classes and subclassed controls alike, run through one window procedure
// that finds the object and calls WindowProc; the object lives at least as
// long as its window (WM_NCDESTROY detaches it).
class CWnd : public CCmdTarget {
  public:
    CWnd() = default;
    // Destroys a window this object created; gives a subclassed window its
    // old procedure back.
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object bound to hwnd, or null when the window is not one of ours.
    static CWnd* FromHandlePermanent(HWND hwnd);

    // Creates a window of a class from RegisterWindowClass, bound to this
    // object from WM_NCCREATE on. parent may be null; menuOrId is a child's id.
    bool CreateEx(DWORD exStyle, const std::wstring& className, const wchar_t* title, DWORD style, int x,
                  int y, int cx, int cy, HWND parent, HMENU menuOrId);
    // Takes over an existing window, typically a dialog's control: its messages
    // come here first and the old procedure handles the rest.
    bool SubclassWindow(HWND hwnd);
    bool SubclassDlgItem(int id, HWND parent) { return SubclassWindow(::GetDlgItem(parent, id)); }
    // Gives the window its old procedure back and forgets it.
    HWND UnsubclassWindow();
    virtual BOOL DestroyWindow();

    // Thin wrappers, one call each.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, msg, wParam, lParam);
    }
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, msg, wParam, lParam);
    }
    std::wstring GetWindowText() const;
    BOOL SetWindowText(const wchar_t* text) { return ::SetWindowTextW(m_hWnd, text); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    BOOL MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE) {
        return ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
    }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
    }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    RECT GetWindowRect() const;
    RECT GetClientRect() const;
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    // Changes the style value only; swpFlags other than 0 also apply the change
    // with SetWindowPos (e.g. SWP_FRAMECHANGED).
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL RedrawWindow(const RECT* rect, HRGN region, UINT flags) {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

  protected:
    // Every message of the window arrives here first. The default runs the
    // message tables and falls back to DefWindowProc.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Standard handling: the subclassed window's old procedure, or DefWindowProcW.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for the message being handled now (for handlers that add
    // to the standard handling).
    LRESULT Default();

    // Routes a message: WM_COMMAND to OnCommand, WM_NOTIFY to OnNotify,
    // control colours to the control first, everything else to the tables.
    virtual bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A control's notification goes to the control first, then to our tables.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A message the parent hands back to this control; the default looks for
    // Reflected(msg) in the tables.
    virtual bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Called after WM_NCDESTROY, when the object has no window any more.
    virtual void PostNcDestroy() {}

    HWND m_hWnd = nullptr;

  private:
    friend class CDialog;
    friend LRESULT CALLBACK FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM) noexcept;

    // Binds the object to hwnd; false when the window has an object already
    // or the binding cannot be stored.
    bool Attach(HWND hwnd);
    void Detach();
    // deleted turns true when the object is deleted while the message runs.
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& deleted);
    // Offers a parent's message to the child control window child.
    static bool ReflectToChild(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    WNDPROC m_pfnSuper = nullptr; // old procedure of a subclassed window
    bool m_bOwnsWindow = false;   // created by CreateEx
    bool m_bDestroying = false;
    Message m_current{};
    bool* m_pDeleted = nullptr; // flag of the innermost message being handled
};

// The one window procedure of the framework; RegisterWindowClass classes use it.
LRESULT CALLBACK FrameworkWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
