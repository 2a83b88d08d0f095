#include "framework/wnd.h"

#include <exception>
#include <utility>

namespace {
// The window property that points at the bound CWnd.
constexpr wchar_t kObjectProperty[] = L"Fennora.CWnd";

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
        if (auto* creating = static_cast<CWnd*>(cs->lpCreateParams)) creating->Attach(hwnd);
    }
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
    if (msg == WM_NCDESTROY && !deleted) {
        self->Detach();
        self->PostNcDestroy();
    }
    return result;
}

CWnd::~CWnd() {
    if (m_pDeleted) *m_pDeleted = true;
    if (!m_hWnd) return;
    if (m_bOwnsWindow)
        ::DestroyWindow(m_hWnd);
    else
        UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    return hwnd ? static_cast<CWnd*>(::GetPropW(hwnd, kObjectProperty)) : nullptr;
}

void CWnd::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    m_bDestroying = false;
    ::SetPropW(hwnd, kObjectProperty, this);
}

void CWnd::Detach() {
    UnsubclassWindow();
    m_bOwnsWindow = false;
}

bool CWnd::CreateEx(DWORD exStyle, const std::wstring& className, const wchar_t* title, DWORD style, int x,
                    int y, int cx, int cy, HWND parent, HMENU menuOrId) {
    if (m_hWnd) return false;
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
    if (m_hWnd || !hwnd || FromHandlePermanent(hwnd)) return false;
    Attach(hwnd);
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
    ::RemovePropW(hwnd, kObjectProperty);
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
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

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

LRESULT CWnd::Default() {
    return DefWindowProc(m_current.msg, m_current.wParam, m_current.lParam);
}

bool CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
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
    CWnd* control = FromHandlePermanent(child);
    return control && control->OnChildNotify(msg, wParam, lParam, result);
}
