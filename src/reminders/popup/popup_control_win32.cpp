/*
 * Joins a popup's core to a real window. Messages go through the table to the core, and the core
 * calls back for timers, placement, opacity, mouse capture and reports to the owner. Animation
 * timers run on the shared clock and the display timer on the window, but both end in the core's
 * OnTimer. The owner may delete the popup when told it is closed, so the timer and button-release
 * handlers touch no member after calling the core.
 */
#include "reminders/popup/popup_control_win32.h"

#include <windowsx.h>

#include "framework/paint_dc.h"
#include "framework/window_class.h"
#include "geometry/rect_win32.h"
#include "reminders/popup/buffer_dc_win32.h"

Rect ReadWorkArea() {
    RECT rc{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0)) {
        // Without a work area the popups go to the corner of the screen.
        rc = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return ToRect(rc);
}

namespace {

// The macros keep the sign: while the mouse is captured, a point left of or above the window is
// negative, and LOWORD would turn -5 into 65531.
Point PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

} // namespace

const MessageEntry<CPopupControl> CPopupControl::kMessageTable[] = {
    MessageEntry<CPopupControl>::Message(WM_MOUSEACTIVATE, &CPopupControl::OnMsgMouseActivate),
    MessageEntry<CPopupControl>::Message(WM_ERASEBKGND, &CPopupControl::OnMsgEraseBkgnd),
    MessageEntry<CPopupControl>::Message(WM_PAINT, &CPopupControl::OnMsgPaint),
    MessageEntry<CPopupControl>::Message(WM_MOUSEMOVE, &CPopupControl::OnMsgMouseMove),
    MessageEntry<CPopupControl>::Message(WM_MOUSELEAVE, &CPopupControl::OnMsgMouseLeave),
    MessageEntry<CPopupControl>::Message(WM_LBUTTONDOWN, &CPopupControl::OnMsgLButtonDown),
    MessageEntry<CPopupControl>::Message(WM_LBUTTONUP, &CPopupControl::OnMsgLButtonUp),
    MessageEntry<CPopupControl>::Message(WM_CAPTURECHANGED, &CPopupControl::OnMsgCaptureChanged),
    MessageEntry<CPopupControl>::Message(WM_TIMER, &CPopupControl::OnMsgTimer),
    MessageEntry<CPopupControl>::Message(WM_DESTROY, &CPopupControl::OnMsgDestroy),
    MessageEntry<CPopupControl>::Message(WM_DPICHANGED, &CPopupControl::OnMsgDpiChanged),
    MessageEntry<CPopupControl>::Message(WM_GETOBJECT, &CPopupControl::OnMsgGetObject),
    MessageEntry<CPopupControl>::Message(WM_SETTINGCHANGE, &CPopupControl::OnMsgSettingChange),
    MessageEntry<CPopupControl>::Message(WM_SYSCOLORCHANGE, &CPopupControl::OnMsgColorsChanged),
    MessageEntry<CPopupControl>::Message(WM_THEMECHANGED, &CPopupControl::OnMsgColorsChanged),
};

// The function is looked up at run time; if it is absent the pointer is null and the popup stays
// opaque. The core only stores its reference to this half-built object here and calls nothing on
// it.
CPopupControl::CPopupControl(const CPopupResources& resources)
    : m_resources(resources), m_pfnSetLayeredWindowAttributes(LookUpProc<SetLayeredWindowAttributesFn>(
                                  ::GetModuleHandleW(L"user32.dll"), "SetLayeredWindowAttributes")),
      m_core(*this, resources, ReadWorkArea()) {}

CPopupControl::~CPopupControl() {
    // An object being deleted reports nothing: its owner, the one deleting
    // it, would otherwise be told to delete it again.
    m_hOwner = nullptr;
    // Destroying the window here, while the core and this class's overrides still exist, lets
    // WM_DESTROY be handled as usual. Without a window this does nothing.
    Dismiss();
    m_resources.Clock().StopAll(*this);
}

// On a popup that is already open the window and owner are kept, and StartOpening returns false
// because the state is not closed.
bool CPopupControl::Open(HWND owner) {
    if (!CreatePopupWindow(owner)) return false;
    return m_core.StartOpening();
}

bool CPopupControl::CreatePopupWindow(HWND owner) {
    if (m_hWnd) return true;
    DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    // Layering is decided once, at creation: a slide at opacity 255 goes without it, and
    // SetWindowAlpha then returns false for that window.
    if (m_pfnSetLayeredWindowAttributes && (m_core.m_nOpacity < 255 || m_core.m_nAnimation == AnimateFade))
        exStyle |= WS_EX_LAYERED;
    const std::wstring className = RegisterWindowClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (className.empty()) return false;
    // WS_POPUP alone: the window starts hidden and empty.
    if (!CreateEx(exStyle, className, nullptr, WS_POPUP, 0, 0, 0, 0, owner, nullptr)) return false;
    // Set only once the window exists, so a failed creation leaves the previous owner in place.
    m_hOwner = owner;
    m_bAlerted = false;
    SetMessageText();
    // Makes the core forget the last shown rectangle, so its first frame calls MoveWindowTo, which
    // is what shows the window.
    m_core.OnWindowCreated();
    return true;
}

bool CPopupControl::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CWnd::OnMessageTable(m, result);
}

void CPopupControl::StartTimer(unsigned id, unsigned period) {
    if (id == DISPLAY_TIMER)
        SetTimer(id, period);
    else
        m_resources.Clock().Start(*this, id, period);
}

void CPopupControl::StopTimer(unsigned id) {
    if (id == DISPLAY_TIMER)
        KillTimer(id);
    else
        m_resources.Clock().Stop(*this, id);
}

void CPopupControl::MoveWindowTo(const Rect& r) {
    // The first call shows the window, never activated.
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(),
                 SWP_NOSENDCHANGING | SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CPopupControl::InvalidateWindow() {
    // No erase is requested because OnMsgPaint draws the whole background itself.
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CPopupControl::SetWindowAlpha(int alpha) {
    if (!m_pfnSetLayeredWindowAttributes || !m_hWnd || !(GetExStyle() & WS_EX_LAYERED)) return false;
    return m_pfnSetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA) != FALSE;
}

bool CPopupControl::ClientContains(Point point) const {
    // PtInRect leaves out the right and bottom edges: a client area 170 wide holds x from 0 to
    // 169. The core's kNowhere, at -1, is outside.
    const RECT rc = GetClientRect();
    return ::PtInRect(&rc, POINT{point.x, point.y}) != FALSE;
}

bool CPopupControl::LeaveTracked() const {
    // The query may describe tracking for another window, so the handle is compared as well as the
    // flag.
    TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
    return ::TrackMouseEvent(&query) && (query.dwFlags & TME_LEAVE) && query.hwndTrack == m_hWnd;
}

bool CPopupControl::TrackMouseLeave() {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
    // A successful request does not prove that tracking holds, as the pointer may already be over
    // another window. The second query settles it, and the core treats false as a pointer that has
    // left, unless an item is pressed.
    return ::TrackMouseEvent(&track) && LeaveTracked();
}

void CPopupControl::NotifyOwner(unsigned code, CPopupItem* item) {
    // Must come before the message: SendMessageW returns only after the owner has handled it, and
    // by then this popup may be deleted.
    AlertOnceShown(code);
    if (!m_hOwner || !::IsWindow(m_hOwner)) return;
    const LPARAM param =
        code == PN_ITEM_CLICKED ? reinterpret_cast<LPARAM>(item) : reinterpret_cast<LPARAM>(this);
    ::SendMessageW(m_hOwner, WM_POPUP_NOTIFY, code, param);
}

LRESULT CPopupControl::OnMsgPaint(WPARAM, LPARAM) {
    CPaintDC dc(m_hWnd);
    // The full popup, whatever the window's size while it slides or unfolds.
    CBufferDC buffer(dc.GetSafeHdc(), RECT{0, 0, m_core.m_nWidth, m_core.m_nHeight});
    // Locals are destroyed in reverse order, canvas, buffer, then paint DC, so none outlives the
    // DC it draws through.
    GdiCanvas canvas(buffer.GetSafeHdc(), m_resources.DrawHelpers(), m_fonts);
    m_core.Paint(canvas);
    return 0;
}

LRESULT CPopupControl::OnMsgMouseMove(WPARAM, LPARAM lParam) {
    m_core.OnMouseMove(PointOf(lParam));
    return Default();
}

LRESULT CPopupControl::OnMsgMouseLeave(WPARAM, LPARAM) {
    m_core.OnMouseLeave();
    return Default();
}

LRESULT CPopupControl::OnMsgLButtonDown(WPARAM, LPARAM lParam) {
    m_core.OnLButtonDown(PointOf(lParam));
    return Default();
}

LRESULT CPopupControl::OnMsgLButtonUp(WPARAM, LPARAM lParam) {
    // Returns 0 instead of calling Default, which would use this object after a click on the close
    // item may have deleted it.
    m_core.OnLButtonUp(PointOf(lParam)); // may delete this popup
    return 0;
}

LRESULT CPopupControl::OnMsgCaptureChanged(WPARAM, LPARAM) {
    // The core clears its pressed item before releasing the mouse, so the message caused by its
    // own release is ignored; only a capture lost during a press cancels that press.
    m_core.OnCaptureChanged();
    return Default();
}

LRESULT CPopupControl::OnMsgTimer(WPARAM id, LPARAM) {
    m_core.OnTimer(static_cast<unsigned>(id)); // may delete this popup
    return 0;
}

void CPopupControl::OnClockTick(unsigned id, unsigned steps) {
    // Steps due together arrive in one call: with 3, the core advances the frame up to three times
    // but draws once.
    m_core.OnTimer(id, steps); // may delete this popup
}

LRESULT CPopupControl::OnMsgDestroy(WPARAM, LPARAM) {
    // The animation ends with the window, as window timers do.
    m_resources.Clock().StopAll(*this);
    return Default();
}

LRESULT CPopupControl::OnMsgDpiChanged(WPARAM dpi, LPARAM) {
    // The suggested rectangle is not taken: where a popup stands and how big
    // it is follow from its column, which its owner lays out anew.
    m_nWindowDpi = LOWORD(dpi);
    NotifyOwner(PN_DPI_CHANGED, nullptr);
    return 0;
}
