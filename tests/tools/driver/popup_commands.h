// Commands that watch a program's notification popups come and fade in.
#pragma once

#include "args.h"

#include <string>

// watch_fade PID COUNT ALPHA TIMEOUT_MS [INTERVAL_MS]: samples the visible
//   layered popups of a process (windows of a "Fennora:" class) every
//   INTERVAL_MS (default 1) until COUNT of them have shown opacity ALPHA, or
//   until TIMEOUT_MS.
//   Times are milliseconds since the process was created:
//   {"start_ms", "done_ms" (null when not reached), "samples",
//    "popups": [{"hwnd", "rect", "visible_ms", "reached_ms", "alphas"}]},
//   "alphas" being the opacities seen, in order, without repeats.
// gdi_objects PID: the graphics objects (DCs, bitmaps, fonts, brushes...)
//   in the process's GDI handle table, stock objects included:
//   {"total", "types": [{"type", "count"}]} with the table's type numbers.
//   Wine has no GetGuiResources; this table is where its objects live.
// Returns false for any other name.
bool RunPopupCommand(const std::wstring& name, const Args& args, std::string& result);
