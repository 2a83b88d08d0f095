/*
 * Binds CWnd objects to window handles and carries messages from the system to them.
 * FrameworkWindowProc looks the handle up in a table shared by the whole process; Dispatch then
 * records the message and calls WindowProc, which tries OnWndMsg and leaves the rest to
 * DefWindowProc. Notifications from child controls are offered to the child's own object before
 * the parent's tables. A binding starts in WM_NCCREATE or SubclassWindow and normally ends with
 * WM_NCDESTROY or UnsubclassWindow. Because a handler may delete its object, a flag on the stack
 * tells the callers whether they may still touch it.
 */
#include "framework/wnd.h"

#include <exception>
#include <new>
#include <unordered_map>
#include <utility>

namespace {

// Which object each of our windows is bound to. The lookup runs for every
// message, and for the parent's notifications once more; a window property
// would serve too, but under wine reading one is a call to the window server.
class WindowObjects {
  public:
    // An existing entry is kept, not replaced, and gives false. Running out of memory gives false
    // too, since no exception may leave a noexcept function.
    bool Bind(HWND hwnd, CWnd* wnd) noexcept {
        Exclusive lock(m_lock);
        try {
            return m_objects.emplace(hwnd, wnd).second;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    // Removes the entry only while it still names wnd, so an object cannot drop another object's
    // binding.
    void Unbind(HWND hwnd, const CWnd* wnd) noexcept {
        Exclusive lock(m_lock);
        const auto it = m_objects.find(hwnd);
        if (it != m_objects.end() && it->second == wnd) m_objects.erase(it);
    }
    // The lock is released before the object is used: handlers create and destroy windows, which
    // needs the exclusive lock, and an SRW lock cannot be taken again by its holder.
    CWnd* Find(HWND hwnd) noexcept {
        ::AcquireSRWLockShared(&m_lock);
        const auto it = m_objects.find(hwnd);
        CWnd* const wnd = it != m_objects.end() ? it->second : nullptr;
        ::ReleaseSRWLockShared(&m_lock);
        return wnd;
    }

  private:
    struct Exclusive {
        explicit Exclusive(SRWLOCK& lock) : m_lock(lock) { ::AcquireSRWLockExclusive(&m_lock); }
        ~Exclusive() { ::ReleaseSRWLockExclusive(&m_lock); }
        SRWLOCK& m_lock;
    };

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> m_objects;
};

WindowObjects& Objects() {
    // Never destroyed: objects of static lifetime may forget their windows
    // while the program ends.
    static WindowObjects* const objects = new WindowObjects;
    return *objects;
}

// Relies on the WM_CTLCOLOR messages having consecutive numbers.
bool IsControlColor(UINT msg) {
    return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
}

void TraceException(const char* what) {
    ::OutputDebugStringA("Fennora: exception in a window procedure: ");
    ::OutputDebugStringA(what);
    ::OutputDebugStringA("\n");
}
} // namespace

LRESULT CALLBACK FrameworkWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A window that cannot be bound to its object is not made.
        if (auto* creating = static_cast<CWnd*>(cs->lpCreateParams); creating && !creating->Attach(hwnd))
            return FALSE;
    }
    // Messages sent before WM_NCCREATE find no object yet and get the system's handling.
    CWnd* self = CWnd::FromHandlePermanent(hwnd);
    if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);

    // A handler may delete the object (a popup's owner does, when told that
    // the popup closed): from then on only the stack may be touched.
    bool deleted = false;
    LRESULT result = 0;
    try {
        result = self->Dispatch(msg, wParam, lParam, deleted);
    } catch (const std::exception& e) {
        // Nothing may unwind through the system's code: note it and let the
        // standard handling answer the message.
        TraceException(e.what());
        result =
            deleted ? ::DefWindowProcW(hwnd, msg, wParam, lParam) : self->DefWindowProc(msg, wParam, lParam);
    } catch (...) {
        TraceException("unknown");
        result =
            deleted ? ::DefWindowProcW(hwnd, msg, wParam, lParam) : self->DefWindowProc(msg, wParam, lParam);
    }
    // WM_NCDESTROY is the last message, so the binding ends only after its handlers ran.
    // PostNcDestroy comes last and self is not used after it, so an override may delete the
    // object.
    if (msg == WM_NCDESTROY && !deleted) {
        self->Detach();
        self->PostNcDestroy();
    }
    return result;
}

// Tells the innermost running message that the object is gone, then lets go of the window. For a
// window of our own, ::DestroyWindow sends WM_NCDESTROY back here, and Detach clears m_hWnd before
// the final check.
CWnd::~CWnd() {
    if (m_pDeleted) *m_pDeleted = true;
    if (!m_hWnd) return;
    if (m_bOwnsWindow) {
        if (!m_bDestroying) ::DestroyWindow(m_hWnd);
    } else {
        UnsubclassWindow();
    }
    // Deleted while its window was being destroyed: the window is gone
    // without a WM_NCDESTROY of ours to come, so it is forgotten here.
    if (m_hWnd) Objects().Unbind(m_hWnd, this);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    return hwnd ? Objects().Find(hwnd) : nullptr;
}

bool CWnd::Attach(HWND hwnd) {
    // Binding comes first, so a refused window leaves the members unchanged.
    if (!Objects().Bind(hwnd, this)) return false;
    m_hWnd = hwnd;
    m_bDestroying = false;
    return true;
}

void CWnd::Detach() {
    UnsubclassWindow();
    m_bOwnsWindow = false;
}

bool CWnd::CreateEx(DWORD exStyle, const std::wstring& className, const wchar_t* title, DWORD style, int x,
                    int y, int cx, int cy, HWND parent, HMENU menuOrId) {
    if (m_hWnd) return false;
    // Set before the call because messages, even WM_NCDESTROY when creation fails late, arrive
    // while CreateWindowExW runs. The last argument hands this object to WM_NCCREATE, which
    // attaches it.
    m_bOwnsWindow = true;
    const HWND hwnd = ::CreateWindowExW(exStyle, className.c_str(), title, style, x, y, cx, cy, parent,
                                        menuOrId, ::GetModuleHandleW(nullptr), this);
    if (!hwnd) {
        m_bOwnsWindow = false;
        return false;
    }
    return true;
}

bool CWnd::SubclassWindow(HWND hwnd) {
    // Attached before the procedure is swapped, so the first message to reach FrameworkWindowProc
    // finds its object.
    if (m_hWnd || !::IsWindow(hwnd) || !Attach(hwnd)) return false;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
    return true;
}

HWND CWnd::UnsubclassWindow() {
    const HWND hwnd = m_hWnd;
    if (!hwnd) return nullptr;
    // Only put the old procedure back if nobody subclassed the window after us.
    if (m_pfnSuper &&
        ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&FrameworkWindowProc))
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Objects().Unbind(hwnd, this);
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    if (m_bDestroying) return TRUE; // already inside ::DestroyWindow
    return ::DestroyWindow(m_hWnd);
}

std::wstring CWnd::GetWindowText() const {
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // One more character for the terminator: "abc" needs 4. The reported length may exceed the
    // real one, so the text is cut to what was copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

RECT CWnd::GetWindowRect() const {
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    return rc;
}

RECT CWnd::GetClientRect() const {
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    const DWORD style = GetStyle();
    // A bit in both masks ends up set, as add is applied last: style 5, remove 4, add 2 gives 3.
    // FALSE means nothing had to change.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

// Messages nest when a handler sends another one to the same window, so the previous flag and
// message are kept on the stack and put back afterwards. Restore also runs when a handler throws,
// before FrameworkWindowProc's catch blocks read deleted.
LRESULT CWnd::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& deleted) {
    if (msg == WM_DESTROY) m_bDestroying = true;
    bool* const outer = std::exchange(m_pDeleted, &deleted);
    const Message saved = std::exchange(m_current, Message{msg, wParam, lParam});
    struct Restore {
        CWnd& wnd;
        bool& deleted;
        bool* outer;
        Message saved;
        ~Restore() {
            // The destructor marks only the innermost flag; each level passes it outwards.
            // Returning here also avoids writing to the freed object.
            if (deleted) {
                // Handlers further out on the stack must not touch it either.
                if (outer) *outer = true;
                return;
            }
            wnd.m_pDeleted = outer;
            wnd.m_current = saved;
        }
    } restore{*this, deleted, outer, saved};
    return WindowProc(msg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(msg, wParam, lParam, result)) return result;
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

// m_current is restored after nested messages, so this still passes on the right message when the
// handler has sent others first.
LRESULT CWnd::Default() {
    return DefWindowProc(m_current.msg, m_current.wParam, m_current.lParam);
}

bool CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        // A handled command answers 0; OnCommand has no way to set another result.
        result = 0;
        return OnCommand(wParam, lParam);
    }
    if (msg == WM_NOTIFY) {
        result = 0;
        return OnNotify(wParam, lParam, &result);
    }
    if (IsControlColor(msg) && ReflectToChild(reinterpret_cast<HWND>(lParam), msg, wParam, lParam, result))
        return true;
    return OnMessageTable({msg, wParam, lParam}, result);
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    // lParam is the control's window; it is 0 for menu items and accelerators, which go straight
    // to OnCmdMsg.
    if (lParam && ReflectToChild(reinterpret_cast<HWND>(lParam), WM_COMMAND, wParam, lParam, ignored))
        return true;
    return OnCmdMsg(wParam, lParam);
}

bool CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && ReflectToChild(header->hwndFrom, WM_NOTIFY, wParam, lParam, *result)) return true;
    return OnMessageTable({WM_NOTIFY, wParam, lParam}, *result);
}

bool CWnd::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return OnMessageTable({Reflected(msg), wParam, lParam}, result);
}

bool CWnd::ReflectToChild(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // A null handle or a control without an object gives false, and the parent goes on with its
    // own handling.
    CWnd* control = FromHandlePermanent(child);
    return control && control->OnChildNotify(msg, wParam, lParam, result);
}
