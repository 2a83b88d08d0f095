#include "framework/win_app.h"

#include <cassert>

#include "framework/command_ids.h"
#include "framework/wnd.h"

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

void CWinApp::SetRegistryKey(const wchar_t* company) {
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
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

std::wstring AppNameFromModulePath(std::wstring_view path) {
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring_view::npos) name = name.substr(0, dot);
    return std::wstring(name);
}

int RunApplication(HINSTANCE instance, const wchar_t* commandLine) {
    CWinApp* app = CWinApp::Current();
    if (!app) return 1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine ? commandLine : L"";
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    app->m_strAppName = AppNameFromModulePath(path);
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
