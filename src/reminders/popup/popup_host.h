#pragma once
#include "geometry/rect.h"

class CPopupItem;

// Notification codes sent to the popup's owner with WM_POPUP_NOTIFY.
constexpr unsigned WM_POPUP_NOTIFY = 0x274D;
constexpr unsigned PN_ITEM_CLICKED = 1;  // lParam: the item
constexpr unsigned PN_STATE_CHANGED = 2; // lParam: the popup
// The window now shows at another DPI (its monitor's changed, or it moved
// to another monitor); lParam: the popup. Who laid out its items lays them
// out anew.
constexpr unsigned PN_DPI_CHANGED = 3;

// Timers of a popup: the animation steps and the display time.
constexpr unsigned EXPAND_TIMER = 296;
constexpr unsigned COLLAPSE_TIMER = 297;
constexpr unsigned DISPLAY_TIMER = 304;

// What the popup's logic asks of its window.
class PopupHost {
  public:
    virtual bool HasWindow() const = 0;
    virtual bool DestroyPopupWindow() = 0;
    // Calls CPopupCore::OnTimer(id) every `period` milliseconds until the
    // timer is stopped. The animation timers of several popups may share
    // one clock, whose late ticks may bring several steps at once.
    virtual void StartTimer(unsigned id, unsigned period) = 0;
    virtual void StopTimer(unsigned id) = 0;
    // Moves and sizes the window in screen pixels and shows it without
    // activating it.
    virtual void MoveWindowTo(const Rect& rect) = 0;
    // Invalidates the whole client area, when there is a window.
    virtual void InvalidateWindow() = 0;
    // Paints pending invalid areas at once.
    virtual void UpdateWindowNow() = 0;
    // Passes an opacity to a layered window; false where it cannot.
    virtual bool SetWindowAlpha(int alpha) = 0;
    virtual bool ClientContains(Point point) const = 0;
    // Whether the window is told when the pointer leaves it.
    virtual bool LeaveTracked() const = 0;
    // Asks to be told when the pointer leaves the window; returns whether
    // that is now in force. It is not when the pointer is over another
    // window by then.
    virtual bool TrackMouseLeave() = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // Sends WM_POPUP_NOTIFY to the owner, if it still exists; `item` is the
    // clicked item, or none for PN_STATE_CHANGED. The owner may delete the
    // popup while it handles PN_STATE_CHANGED.
    virtual void NotifyOwner(unsigned code, CPopupItem* item) = 0;

  protected:
    ~PopupHost() = default;
};
