/*
 * Keeps the one application object reachable through Current and runs either the program's message
 * loop or a dialog as its main window. The command table sends ID_APP_EXIT to OnAppExit, which
 * acts only while RunMainDialog has set the main window. The profile methods pass through to a
 * CRegistryProfile that exists once SetRegistryKey has run.
 */
#include "framework/win_app.h"

#include <cassert>

#include "framework/command_ids.h"
#include "framework/dialog.h"

namespace {
// Set by the one CWinApp's constructor: commands and the main window need to
// find it from anywhere in the framework.
CWinApp* s_pApp = nullptr;
} // namespace

const MessageEntry<CWinApp> CWinApp::kMessageTable[] = {
    MessageEntry<CWinApp>::Command(ID_APP_EXIT, &CWinApp::OnAppExit),
};

CWinApp::CWinApp() {
    assert(!s_pApp && "only one application object");
    s_pApp = this;
}

CWinApp::~CWinApp() {
    if (s_pApp == this) s_pApp = nullptr;
}

CWinApp* CWinApp::Current() {
    return s_pApp;
}

INT_PTR CWinApp::RunMainDialog(CDialog& dialog) {
    m_pMainWnd = &dialog;
    // Set before DoModal, which returns only when the dialog ends; both links are cleared
    // afterwards so neither object keeps a pointer to the other.
    dialog.SetCommandFallback(this);
    const INT_PTR result = dialog.DoModal();
    dialog.SetCommandFallback(nullptr);
    m_pMainWnd = nullptr;
    return result;
}

void CWinApp::SetRegistryKey(const wchar_t* company) {
    // The application name is copied here, so m_strAppName must be filled in first. A second call
    // replaces the store.
    m_profile.emplace(company, m_strAppName);
}

UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int def) const {
    return m_profile ? m_profile->GetInt(section, entry, def) : static_cast<UINT>(def);
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) const {
    return m_profile && m_profile->WriteInt(section, entry, value);
}

std::optional<std::vector<BYTE>> CWinApp::GetProfileBinary(const wchar_t* section,
                                                           const wchar_t* entry) const {
    if (!m_profile) return std::nullopt;
    return m_profile->GetBinary(section, entry);
}

BOOL CWinApp::WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data,
                                 UINT size) const {
    return m_profile && m_profile->WriteBinary(section, entry, data, size);
}

bool CWinApp::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CCmdTarget::OnMessageTable(m, result);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

int CWinApp::Run() {
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 on an error; the comparison with 0 ends the loop for
    // both.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

std::wstring AppNameFromModulePath(std::wstring_view path) {
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    // Cutting the directory first keeps its dots out of the search. Only the last dot counts:
    // "D:/a.b/tool.v2.exe" gives "tool.v2".
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring_view::npos) name = name.substr(0, dot);
    return std::wstring(name);
}
