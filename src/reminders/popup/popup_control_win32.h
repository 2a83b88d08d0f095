#pragma once
#include <windows.h>

#include "framework/wnd.h"
#include "reminders/popup/gdi_canvas_win32.h"
#include "reminders/popup/popup_core.h"
#include "reminders/popup/popup_resources_win32.h"

// The primary monitor's work area, where popups stand by default; the
// whole screen when it is unknown.
Rect ReadWorkArea();

// A small borderless, top-most notification window in the bottom-right
// corner of the work area. It reports every change of state and every click
// on an item to its owner with WM_POPUP_NOTIFY (wParam PN_STATE_CHANGED with
// this popup, or PN_ITEM_CLICKED with the CPopupItem, as lParam), and a
// change of its DPI (PN_DPI_CHANGED with this popup; see WindowDpi). The owner
// may delete the popup while it handles the report that it is closed.
// The window runs the popup's logic, its CPopupCore, as that core's host.
// The animation steps of all popups that share their resources run on one
// clock; the display time is a window timer of each popup's own.
class CPopupControl : public CWnd, private PopupHost, private PopupClockClient {
  public:
    // `resources` must outlive the popup.
    explicit CPopupControl(const CPopupResources& resources);
    // Destroys a window that still exists, without a report to the owner.
    ~CPopupControl() override;

    // Creates the window and starts expanding; false if the window cannot
    // be made or the popup is not closed.
    bool Open(HWND owner);
    // Destroys the window at once and reports PopupClosed; the owner may
    // delete the popup inside that report.
    bool Dismiss() { return m_core.Dismiss(); }

    // The popup's items, look, timing, place and state.
    CPopupCore& Core() { return m_core; }
    const CPopupCore& Core() const { return m_core; }

    // The DPI the last WM_DPICHANGED gave the window; 0 before any.
    int WindowDpi() const { return m_nWindowDpi; }

    // The popup a WM_POPUP_NOTIFY's lParam names for PN_STATE_CHANGED and
    // PN_DPI_CHANGED.
    static CPopupControl* FromNotifyParam(LPARAM param) { return reinterpret_cast<CPopupControl*>(param); }

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    bool CreatePopupWindow(HWND owner);

    // What the popup's logic asks of the window.
    bool HasWindow() const override { return m_hWnd != nullptr; }
    bool DestroyPopupWindow() override { return CWnd::DestroyWindow() != FALSE; }
    void StartTimer(unsigned id, unsigned period) override;
    void StopTimer(unsigned id) override;
    void MoveWindowTo(const Rect& rect) override;
    void InvalidateWindow() override;
    void UpdateWindowNow() override { UpdateWindow(); }
    bool SetWindowAlpha(int alpha) override;
    bool ClientContains(Point point) const override;
    bool LeaveTracked() const override;
    bool TrackMouseLeave() override;
    void CaptureMouse() override { ::SetCapture(m_hWnd); }
    void ReleaseMouse() override { ::ReleaseCapture(); }
    void NotifyOwner(unsigned code, CPopupItem* item) override;

    void OnClockTick(unsigned id, unsigned steps) override;

    LRESULT OnMsgMouseActivate(WPARAM, LPARAM) { return MA_NOACTIVATE; }
    LRESULT OnMsgEraseBkgnd(WPARAM, LPARAM) { return TRUE; }
    LRESULT OnMsgPaint(WPARAM, LPARAM);
    LRESULT OnMsgMouseMove(WPARAM, LPARAM);
    LRESULT OnMsgMouseLeave(WPARAM, LPARAM);
    LRESULT OnMsgLButtonDown(WPARAM, LPARAM);
    LRESULT OnMsgLButtonUp(WPARAM, LPARAM);
    LRESULT OnMsgCaptureChanged(WPARAM, LPARAM);
    LRESULT OnMsgTimer(WPARAM, LPARAM);
    LRESULT OnMsgDestroy(WPARAM, LPARAM);
    LRESULT OnMsgDpiChanged(WPARAM dpi, LPARAM suggested);
    // Accessibility and the system's look (popup_control_access_win32.cpp).
    LRESULT OnMsgGetObject(WPARAM, LPARAM);
    LRESULT OnMsgSettingChange(WPARAM, LPARAM);
    LRESULT OnMsgColorsChanged(WPARAM, LPARAM);
    // Names the window with the popup's message.
    void SetMessageText();
    // The first time the popup is in full view after Open, accessibility
    // tools hear of it.
    void AlertOnceShown(unsigned code);

    static const MessageEntry<CPopupControl> kMessageTable[];

    using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

    const CPopupResources& m_resources;
    SetLayeredWindowAttributesFn m_pfnSetLayeredWindowAttributes = nullptr;
    HWND m_hOwner = nullptr;
    bool m_bAlerted = false;
    int m_nWindowDpi = 0;
    PopupFontCache m_fonts;
    CPopupCore m_core;
};
