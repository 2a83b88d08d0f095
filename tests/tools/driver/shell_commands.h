// Commands that play the shell's part towards a program's notification icon.
#pragma once

#include "args.h"

#include <string>

// register_message NAME: the number of a registered window message, e.g.
//   "TaskbarCreated" (broadcast it with: post 65535 NUMBER).
// tray_forget HWND ID: the notification area drops the icon of that window
//   and id, as a restarting shell does; true if it was there.
// Returns false for any other name.
bool RunShellCommand(const std::wstring& name, const Args& args, std::string& result);
