/*
 * Starts the program: the application object's fields are filled before InitInstance, since
 * SetRegistryKey copies the name; without an object the exit code is 1.
 */
#include <windows.h>

#include "framework/module_path.h"
#include "framework/win_app.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    CWinApp* app = CWinApp::Current();
    if (!app) return 1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine ? commandLine : L"";
    app->m_strAppName = AppNameFromModulePath(ModuleFilePath());
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
