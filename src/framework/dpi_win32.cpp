/*
 * Answers DPI questions through a chain of fallbacks: the window's own DPI, then its monitor's,
 * then the system's. Calls that older Windows lacks are looked up by name once and kept in
 * function-local statics, where a null pointer sends the caller on to the next fallback. Metrics
 * and fonts take their DPI as a parameter, so they follow whichever of these answers the caller
 * passes in.
 */
#include "framework/dpi_win32.h"

namespace {

// Finds only modules that are already loaded and adds no reference to them, so the module must
// stay loaded as long as the pointer is used; user32.dll does in a program with windows.
template <class Fn> Fn ProcOf(const wchar_t* module, const char* name) {
    const HMODULE loaded = ::GetModuleHandleW(module);
    return loaded ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(loaded, name))) : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using SetDialogDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int, int);
// MDT_EFFECTIVE_DPI is 0.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

GetDpiForMonitorFn MonitorDpiQuery() {
    // shcore.dll is there from Windows 8.1 on; kept loaded for the program's life.
    static const GetDpiForMonitorFn query = [] {
        const HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    return query;
}

} // namespace

int SystemDpi() {
    const HDC screen = ::GetDC(nullptr);
    if (!screen) return USER_DEFAULT_SCREEN_DPI;
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    // The result is always positive, which lets IconTitleFontForDpi divide by it.
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int DpiForMonitor(HMONITOR monitor) {
    if (const auto query = MonitorDpiQuery(); query && monitor) {
        UINT x = 0;
        UINT y = 0;
        // For the effective DPI both axes get the same value, so x alone is enough. A failed call
        // or a zero falls through to the system DPI.
        if (SUCCEEDED(query(monitor, 0, &x, &y)) && x > 0) return static_cast<int>(x);
    }
    return SystemDpi();
}

int DpiForWindow(HWND window) {
    static const auto query = ProcOf<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (query && window) {
        if (const UINT dpi = query(window)) return static_cast<int>(dpi);
    }
    return DpiForMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int DpiAtPoint(POINT point) {
    return DpiForMonitor(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

int SystemMetricForDpi(int index, int dpi) {
    static const auto query = ProcOf<GetSystemMetricsForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
    // Only this path uses dpi; the fallback below returns the metric unscaled.
    if (query) return query(index, static_cast<UINT>(dpi));
    return ::GetSystemMetrics(index);
}

LOGFONTW IconTitleFontForDpi(int dpi) {
    LOGFONTW lf{};
    const int systemDpi = SystemDpi();
    static const auto query =
        ProcOf<SystemParametersInfoForDpiFn>(L"user32.dll", "SystemParametersInfoForDpi");
    // At the system DPI the plain query below needs no scaling, so the per-DPI call is skipped.
    if (dpi != systemDpi && query &&
        query(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0, static_cast<UINT>(dpi)))
        return lf;
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0)) {
        // Without the setting, the stock GUI font's description.
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    }
    // The description now comes from a call that knows nothing of dpi, so its size is scaled here.
    // A height of -12 at 96 DPI becomes -18 at 144: MulDiv rounds and keeps the sign, which marks
    // a character height. A width of 0 stays 0 and leaves the choice to the font mapper.
    if (dpi != systemDpi) {
        lf.lfHeight = ::MulDiv(lf.lfHeight, dpi, systemDpi);
        lf.lfWidth = ::MulDiv(lf.lfWidth, dpi, systemDpi);
    }
    return lf;
}

void KeepDialogLayoutOwn(HWND dialog) {
    static const auto set = ProcOf<SetDialogDpiChangeBehaviorFn>(L"user32.dll", "SetDialogDpiChangeBehavior");
    // DDC_DISABLE_ALL for both mask and values; where there is no such call
    // the dialog manager does not rescale either.
    constexpr int kDisableAll = 0x0001;
    // Refused, the dialog manager rescales too and our layout follows it.
    if (set) set(dialog, kDisableAll, kDisableAll);
}
