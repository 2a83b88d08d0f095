#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/cmd_target.h"
#include "framework/registry_profile.h"

class CDialog;
class CWnd;

// The application object: exactly one, a global of the program, constructed
// before any window exists. The framework's entry point (win_main.cpp), the
// one place that looks it up, fills in the instance, command line and name,
// then calls InitInstance; a FALSE result ends the program.
class CWinApp : public CCmdTarget {
  public:
    CWinApp();
    ~CWinApp() override;

    // The program's application object, or null before it is constructed.
    static CWinApp* Current();

    // Start-up hook. TRUE runs a message loop until WM_QUIT; FALSE ends the program.
    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; returns ExitInstance's exit code.
    int Run();
    // Returns the process exit code.
    virtual int ExitInstance() { return 0; }

    // Runs dialog modally as the program's main window: ID_APP_EXIT closes
    // it, and the commands it leaves to its parent come here. Returns the
    // dialog's result.
    INT_PTR RunMainDialog(CDialog& dialog);

    // Roots the profile at HKEY_CURRENT_USER\Software\<company>\<m_strAppName>.
    void SetRegistryKey(const wchar_t* company);
    // Without SetRegistryKey there is no store: reads give the default, writes fail.
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int def) const;
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) const;
    std::optional<std::vector<BYTE>> GetProfileBinary(const wchar_t* section, const wchar_t* entry) const;
    BOOL WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT size) const;

    HINSTANCE m_hInstance = nullptr;
    // The command line without the program's own path.
    const wchar_t* m_lpCmdLine = L"";
    // The program file's base name ("Fennora" for Fennora.exe).
    std::wstring m_strAppName;
    // The window that ID_APP_EXIT closes, while RunMainDialog runs it.
    CWnd* m_pMainWnd = nullptr;

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;
    // ID_APP_EXIT: close the main window.
    void OnAppExit();

  private:
    static const MessageEntry<CWinApp> kMessageTable[];

    std::optional<CRegistryProfile> m_profile;
};

// The file's base name without directory and extension:
// "C:\Apps\Fennora.exe" gives "Fennora".
std::wstring AppNameFromModulePath(std::wstring_view path);
