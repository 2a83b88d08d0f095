#include "app/fennora_app.h"

#include <commctrl.h>

#include "app/fennora_dlg.h"
#include "app/settings_store_win32.h"
#include "app/startup_switch.h"
#include "framework/wide_text.h"

// The one application object.
CFennoraApp theApp;

BOOL CFennoraApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls); // without it the dialog fails to open and the program just ends

    CWinApp::InitInstance();
    // Before the dialog exists: it reads its settings in its constructor.
    SetRegistryKey(L"Quorvane");

    const CSettingsStore settings(*this);
    CFennoraDlg dlg(m_hInstance, settings, m_strAppName, HasMinimizedSwitch(ToU16(m_lpCmdLine)));
    RunMainDialog(dlg);
    return FALSE;
}
