// Commands that look at a program as accessibility tools do, and change
// the user's accessibility settings.
#pragma once

#include "args.h"

#include <string>

// window_title HWND: the window's text as GetWindowTextW reads it from
//   another process (without a message to the window).
// accessible HWND: the window's client object (AccessibleObjectFromWindow,
//   OBJID_CLIENT): {"hr", "role" (null when not read), "role_hr", "name",
//   "name_hr"}.
// alert_hook: starts recording EVENT_SYSTEM_ALERT of every other process
//   (SetWinEventHook, out of context: delivered while the driver waits for
//   its next command). alerts: what was recorded so far,
//   [{"hwnd", "object", "child", "pid"}].
// spi_get NAME / spi_set NAME VALUE: the setting "client_area_animation"
//   (0 or 1) or "high_contrast" (0 or 1), set with SPIF_SENDCHANGE so that
//   every window hears of it: {"ok", "error"} for spi_set.
// Returns false for any other name.
bool RunAccessCommand(const std::wstring& name, const Args& args, std::string& result);
