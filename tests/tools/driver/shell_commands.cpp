/*
 * Maps two command names to one system call each and leaves result alone for any other name.
 */
#include "shell_commands.h"

#include "json.h"

#include <windows.h>

#include <shellapi.h>

bool RunShellCommand(const std::wstring& name, const Args& args, std::string& result) {
    if (name == L"register_message") {
        result = json::Num(RegisterWindowMessageW(args.Text(0).c_str()));
        return true;
    }
    if (name == L"tray_forget") {
        // The window and the id together identify the icon; deleting needs no other field besides
        // cbSize.
        NOTIFYICONDATAW record{};
        record.cbSize = sizeof record;
        record.hWnd = args.Window(0);
        record.uID = static_cast<UINT>(args.Int(1));
        result = json::Bool(Shell_NotifyIconW(NIM_DELETE, &record) != FALSE);
        return true;
    }
    return false;
}
