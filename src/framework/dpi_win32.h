#pragma once
#include <windows.h>

// Dots per inch as Windows gives them to a per-monitor DPI-aware program.
// The per-monitor queries are looked up at run time: Windows 7 and 8 lack
// them, and everything there is at the system DPI.

// The DPI of the screen the program started with (LOGPIXELSX).
int SystemDpi();
// The DPI of the monitor, or the system DPI where monitors have none of
// their own.
int DpiForMonitor(HMONITOR monitor);
// The DPI a window is drawn at, else that of its monitor.
int DpiForWindow(HWND window);
// The DPI of the monitor that shows the point (the nearest one).
int DpiAtPoint(POINT point);
// GetSystemMetrics at a DPI, where the system can tell; else at the
// system DPI.
int SystemMetricForDpi(int index, int dpi);
// The icon-title font at a DPI: asked for that DPI where the system can,
// else scaled from the system DPI.
LOGFONTW IconTitleFontForDpi(int dpi);
// Stops the dialog manager's own rescaling of `dialog` on a DPI change
// (Windows 10 1703 and later), for a dialog that lays itself out.
void KeepDialogLayoutOwn(HWND dialog);
