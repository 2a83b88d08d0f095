/*
 * Answers a window's WM_GETOBJECT query with an accessible object that reports the popup as an
 * alert named by its window text. AnswerAccessibleObject asks the system for its standard client
 * object, wraps it in CAlertAccessible and hands the wrapper to LresultFromObject for marshalling.
 * The wrapper answers role and name of the popup itself and forwards the other IAccessible calls
 * to the standard object, or to its Own_ methods when there is none. Lifetime rests on COM
 * reference counts, and CComApartment keeps COM initialised on the thread that uses it.
 */
#include "reminders/popup/popup_accessible_win32.h"

#include <objbase.h>
#include <oleacc.h>

#include <string>

namespace {

// The standard client object of the window, seen as an alert; where the
// system makes none, a client of our own without children. Only IUnknown,
// IDispatch, IAccessible and IOleWindow are offered, so that every
// interface leads back to this object.
class CAlertAccessible final : public IAccessible, public IOleWindow {
  public:
    // Takes over the caller's reference to `inner` without an AddRef; the destructor gives it
    // back.
    CAlertAccessible(HWND window, IAccessible* inner) : m_hWnd(window), m_pInner(inner) {}
    CAlertAccessible(const CAlertAccessible&) = delete;
    CAlertAccessible& operator=(const CAlertAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        // IUnknown is reached through the IAccessible base every time: COM compares IUnknown
        // pointers to tell whether two interfaces belong to one object, and a plain cast would be
        // ambiguous with two bases. Each cast also picks the matching vtable, so `this` must not
        // be stored uncast.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, IID_IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (IsEqualIID(riid, IID_IOleWindow))
            *out = static_cast<IOleWindow*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries its own reference, which the caller releases.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local, because m_nRefs is gone once the object has
        // deleted itself, and another thread could change it between two reads.
        const LONG left = ::InterlockedDecrement(&m_nRefs);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = m_hWnd;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return m_pInner->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
        return m_pInner->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override {
        return m_pInner->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override {
        return m_pInner->Invoke(id, riid, lcid, flags, params, result, exception, argError);
    }

    // IAccessible: the role and the name of the popup itself are ours.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Only the popup itself is overridden. A query for child 1, say, goes to the standard
        // object, and without one it is invalid, as the popup then reports no children.
        if (!IsSelf(child)) return m_pInner ? m_pInner->get_accRole(child, role) : E_INVALIDARG;
        if (!role) return E_POINTER;
        ::VariantInit(role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_ALERT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!IsSelf(child)) return m_pInner ? m_pInner->get_accName(child, name) : E_INVALIDARG;
        if (!name) return E_POINTER;
        *name = nullptr;
        // The message as written: a name must not lose an ampersand to
        // mnemonic rules.
        const int length = ::GetWindowTextLengthW(m_hWnd);
        // An empty window text gives S_FALSE with a null name, the COM way of saying that there is
        // no name.
        if (length <= 0) return S_FALSE;
        // The extra character is for the terminator that GetWindowTextW writes. For a length of 12
        // the buffer holds 13; the call returns the characters copied without the terminator, and
        // the resize cuts the string to them. That also covers a text that got shorter since its
        // length was read.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        text.resize(static_cast<size_t>(::GetWindowTextW(m_hWnd, text.data(), length + 1)));
        *name = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        // The caller owns the BSTR and frees it.
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        // From here on the popup has no answers of its own as long as a standard object exists:
        // arguments and result pass through unchanged, and the Own_ method steps in only when
        // m_pInner is null.
        return m_pInner ? m_pInner->get_accParent(parent) : Own_get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return m_pInner ? m_pInner->get_accChildCount(count) : Own_get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
        return m_pInner ? m_pInner->get_accChild(child, dispatch) : Own_get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_pInner ? m_pInner->get_accValue(child, value) : Own_get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return m_pInner ? m_pInner->get_accDescription(child, text) : Own_get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return m_pInner ? m_pInner->get_accState(child, state) : Own_get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_pInner ? m_pInner->get_accHelp(child, help) : Own_get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_pInner ? m_pInner->get_accHelpTopic(file, child, topic)
                        : Own_get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_pInner ? m_pInner->get_accKeyboardShortcut(child, shortcut)
                        : Own_get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return m_pInner ? m_pInner->get_accFocus(child) : Own_get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_pInner ? m_pInner->get_accSelection(children) : Own_get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_pInner ? m_pInner->get_accDefaultAction(child, action)
                        : Own_get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return m_pInner ? m_pInner->accSelect(flags, child) : Own_accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return m_pInner ? m_pInner->accLocation(left, top, width, height, child)
                        : Own_accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_pInner ? m_pInner->accNavigate(direction, start, end)
                        : Own_accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return m_pInner ? m_pInner->accHitTest(x, y, child) : Own_accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_pInner ? m_pInner->accDoDefaultAction(child) : Own_accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_pInner ? m_pInner->put_accName(child, name) : Own_put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_pInner ? m_pInner->put_accValue(child, value) : Own_put_accValue(child, value);
    }

  private:
    // Private, so that the object can end only through Release and can't be put on the stack or
    // deleted by a holder.
    ~CAlertAccessible() {
        if (m_pInner) m_pInner->Release();
    }

    // The answers of a window's client without children, where the system
    // has no standard object to ask (as in wine).
    HRESULT Own_get_accParent(IDispatch** parent) {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        return S_FALSE;
    }
    HRESULT Own_get_accChildCount(long* count) {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT Own_get_accChild(VARIANT, IDispatch** dispatch) {
        // No child id is valid here, but the out pointer is still cleared so that a caller who
        // ignores the error does not use garbage.
        if (dispatch) *dispatch = nullptr;
        return E_INVALIDARG;
    }
    HRESULT Own_get_accValue(VARIANT, BSTR* value) { return NoText(value); }
    HRESULT Own_get_accDescription(VARIANT, BSTR* text) { return NoText(text); }
    HRESULT Own_get_accState(VARIANT child, VARIANT* state) {
        // The child is checked before the out pointer, so a call wrong in both ways gets
        // E_INVALIDARG.
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!state) return E_POINTER;
        ::VariantInit(state);
        state->vt = VT_I4;
        // Visibility is read from the window at each query rather than stored, so the state
        // follows the window as it is shown and hidden.
        state->lVal = STATE_SYSTEM_READONLY | (::IsWindowVisible(m_hWnd) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    HRESULT Own_get_accHelp(VARIANT, BSTR* help) { return NoText(help); }
    HRESULT Own_get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
        // Both outputs are optional here: whichever is given is cleared.
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT Own_get_accKeyboardShortcut(VARIANT, BSTR* shortcut) { return NoText(shortcut); }
    HRESULT Own_get_accFocus(VARIANT* child) { return Empty(child); }
    HRESULT Own_get_accSelection(VARIANT* children) { return Empty(children); }
    HRESULT Own_get_accDefaultAction(VARIANT, BSTR* action) { return NoText(action); }
    // Selecting, like the default action below, is reported as a member this object does not
    // support.
    HRESULT Own_accSelect(long, VARIANT) { return DISP_E_MEMBERNOTFOUND; }
    HRESULT Own_accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
        if (!IsSelf(child)) return E_INVALIDARG;
        if (!left || !top || !width || !height) return E_POINTER;
        RECT rc{};
        // The client rectangle starts at (0, 0) in client coordinates, while accLocation has to
        // answer in screen coordinates. MapWindowPoints with a null target converts it, treating
        // the RECT as two points. A client area of 200 by 80 whose corner is at (500, 300) gives
        // left 500, top 300, width 200, height 80.
        if (!::GetClientRect(m_hWnd, &rc)) return E_FAIL;
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        *left = rc.left;
        *top = rc.top;
        *width = rc.right - rc.left;
        *height = rc.bottom - rc.top;
        return S_OK;
    }
    HRESULT Own_accNavigate(long, VARIANT, VARIANT* end) { return Empty(end); }
    HRESULT Own_accHitTest(long x, long y, VARIANT* child) {
        if (!child) return E_POINTER;
        ::VariantInit(child);
        RECT rc{};
        ::GetWindowRect(m_hWnd, &rc);
        // Screen coordinates on both sides. PtInRect leaves out the right and bottom edges: in a
        // window from 100 to 300, x = 299 hits and x = 300 does not. A failed GetWindowRect leaves
        // the zeroed rectangle, which contains no point.
        if (!::PtInRect(&rc, POINT{x, y})) return S_FALSE;
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT Own_accDoDefaultAction(VARIANT) { return DISP_E_MEMBERNOTFOUND; }
    HRESULT Own_put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
    HRESULT Own_put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

    // Shared answer for text properties the popup lacks: a null string and S_FALSE, which is a
    // success code, so FAILED() does not catch it.
    static HRESULT NoText(BSTR* text) {
        if (!text) return E_POINTER;
        *text = nullptr;
        return S_FALSE;
    }
    // The VARIANT counterpart of NoText: VT_EMPTY with S_FALSE, meaning no focus, no selection or
    // nowhere to navigate.
    static HRESULT Empty(VARIANT* out) {
        if (!out) return E_POINTER;
        ::VariantInit(out);
        return S_FALSE;
    }

    // The type is tested before lVal, since the union member is meaningful only for VT_I4.
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    // Starts at 1, the creator's reference, so a new object needs no AddRef before it is returned.
    LONG m_nRefs = 1;
    HWND m_hWnd;
    IAccessible* m_pInner; // one reference, ours; or none
};

} // namespace

IAccessible* CreatePopupAccessible(HWND popup, IAccessible* standard) {
    return new CAlertAccessible(popup, standard);
}

LRESULT AnswerAccessibleObject(HWND popup, WPARAM flags, LPARAM objectId, bool& handled) {
    // Set first, so that the early return leaves the message to the default handling.
    handled = false;
    // The object id comes as a 32-bit signed value in lParam.
    if (static_cast<LONG>(objectId) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    // Stays null when creation fails, which is what switches the wrapper to its own answers.
    IAccessible* standard = nullptr;
    // Wine makes no standard client object for our window class: ours
    // answers alone then.
    if (FAILED(::CreateStdAccessibleObject(popup, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&standard))))
        standard = nullptr;
    // From here the wrapper owns `standard`; releasing it in this function as well would drop one
    // reference too many.
    IAccessible* alert = CreatePopupAccessible(popup, standard);
    // The flags are the message's wParam and are passed on untouched, as the marshalling needs
    // them. If the call fails, the Release below drops the last reference and destroys the wrapper
    // together with the standard object it holds.
    const LRESULT result = ::LresultFromObject(IID_IAccessible, flags, alert);
    // LresultFromObject holds its own reference when it succeeds.
    alert->Release();
    // A reference to the object is positive; an error code is negative (wine
    // cannot marshal IAccessible and answers E_NOINTERFACE).
    handled = result > 0;
    return handled ? result : 0;
}

// Names the same client object that AnswerAccessibleObject serves, so a listener that asks for the
// event's object gets the alert and its text. The window text should therefore be set before this
// call.
void RaiseAlertEvent(HWND popup) {
    ::NotifyWinEvent(EVENT_SYSTEM_ALERT, popup, OBJID_CLIENT, CHILDID_SELF);
}

CComApartment::~CComApartment() {
    // Balances only a CoInitializeEx that succeeded. S_FALSE, for a thread already initialised in
    // this mode, counts as success and needs its CoUninitialize too.
    if (m_bInitialized) ::CoUninitialize();
}

void CComApartment::Ensure() {
    if (m_bAsked) return;
    // Set before the outcome is known, so a failed attempt is not repeated, and repeated calls
    // never add a second initialisation that the single CoUninitialize would leave unbalanced.
    m_bAsked = true;
    // A thread already in another apartment answers RPC_E_CHANGED_MODE and
    // can still marshal: nothing to release then.
    m_bInitialized = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}
