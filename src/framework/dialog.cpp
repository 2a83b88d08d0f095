#include "framework/dialog.h"

namespace {
// Commands from menus and the tray reach the fallback (the application
// object) when no window takes them; only ids in this range travel that far.
constexpr UINT kFirstRoutedCommand = 0x8000;
constexpr UINT kLastRoutedCommand = 0xEFFF;
} // namespace

const MessageEntry<CDialog> CDialog::kMessageTable[] = {
    MessageEntry<CDialog>::Control(BN_CLICKED, IDOK, &CDialog::HandleOK),
    MessageEntry<CDialog>::Control(BN_CLICKED, IDCANCEL, &CDialog::HandleCancel),
};

INT_PTR CDialog::DoModal() {
    const HINSTANCE instance = m_hTemplateInstance ? m_hTemplateInstance : ::GetModuleHandleW(nullptr);
    const HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    m_bModal = true;
    const INT_PTR result = ::DialogBoxParamW(instance, MAKEINTRESOURCEW(m_nIDTemplate), parent, &DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    return result;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    // Only the first WM_INITDIALOG is ours to take: it binds the object and
    // puts the framework's procedure in front of the dialog manager's. After
    // that every message reaches the object first, and this procedure just
    // lets the dialog manager do its standard handling.
    if (msg != WM_INITDIALOG || CWnd::FromHandlePermanent(hwnd)) return FALSE;
    auto* self = reinterpret_cast<CDialog*>(lParam);
    if (!self || !self->SubclassWindow(hwnd)) return FALSE;
    return static_cast<INT_PTR>(::SendMessageW(hwnd, WM_INITDIALOG, wParam, lParam));
}

BOOL CDialog::OnInitDialog() {
    DoDataExchange();
    return TRUE;
}

bool CDialog::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_INITDIALOG) {
        result = OnInitDialog();
        return true;
    }
    // The dialog manager destroys a modal dialog's window itself when the run
    // ends; DestroyWindow is called at that moment, while the window and its
    // controls still exist, so overrides can save state there.
    if (msg == WM_DESTROY && m_bModal) {
        DestroyWindow();
        result = Default();
        return true;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}

bool CDialog::OnCmdMsg(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCmdMsg(wParam, lParam)) return true;
    const UINT id = LOWORD(wParam);
    const UINT code = lParam ? HIWORD(wParam) : 0;
    if (code != 0 || id < kFirstRoutedCommand || id > kLastRoutedCommand) return false;
    if (CWnd* parent = CWnd::FromHandlePermanent(GetParent()); parent && parent->OnCmdMsg(wParam, lParam))
        return true;
    return m_pCommandFallback && m_pCommandFallback->OnCmdMsg(wParam, lParam);
}

bool CDialog::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CWnd::OnMessageTable(m, result);
}
