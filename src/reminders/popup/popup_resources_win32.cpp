/*
 * Reads the system's colours, screen depth, contrast setting, visual style and icon-title font
 * through Win32, and keeps the shared colour set and drawing helpers. Colors builds the set from
 * ReadColorSystemState when none is held and returns the kept one until RefreshColors drops it,
 * after which the next call reads the system again.
 */
#include "reminders/popup/popup_resources_win32.h"

#include "framework/dpi_win32.h"
#include "framework/paint_dc.h"
#include "framework/wide_text.h"
#include "reminders/popup/popup_font_win32.h"

namespace {

int ScreenBitsPerPixel() {
    CClientDC screen(nullptr);
    if (!screen.GetSafeHdc()) return 32;
    // The depth is bits per plane times planes: 32 bits on 1 plane give 32, 1 bit on 4 planes
    // gives 4.
    return ::GetDeviceCaps(screen.GetSafeHdc(), BITSPIXEL) * ::GetDeviceCaps(screen.GetSafeHdc(), PLANES);
}

void ReadVisualStyle(ColorSystemState& state) {
    using IsThemeActiveFn = BOOL(WINAPI*)();
    using GetCurrentThemeNameFn = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    // Held for the whole function, since both looked-up functions live in this module.
    const UniqueHmodule uxtheme(::LoadLibraryW(L"uxtheme.dll"));
    const auto isThemeActive = LookUpProc<IsThemeActiveFn>(uxtheme.get(), "IsThemeActive");
    const auto getCurrentThemeName = LookUpProc<GetCurrentThemeNameFn>(uxtheme.get(), "GetCurrentThemeName");
    // Without uxtheme there are no visual styles: the scheme stays 0.
    if (!isThemeActive || !getCurrentThemeName) return;
    state.themeActive = isThemeActive() != FALSE;
    if (!state.themeActive) return;
    wchar_t file[MAX_PATH] = {};
    wchar_t color[MAX_PATH] = {};
    // On failure the style still counts as active, only without its file and colour names.
    if (FAILED(getCurrentThemeName(file, MAX_PATH, color, MAX_PATH, nullptr, 0))) return;
    state.themeFileName = ToU16(file);
    state.themeColorName = ToU16(color);
}

} // namespace

ColorSystemState ReadColorSystemState() {
    ColorSystemState state;
    for (int i = 0; i < static_cast<int>(state.sysColors.size()); ++i)
        state.sysColors[i] = ::GetSysColor(i);
    state.bitsPerPixel = ScreenBitsPerPixel();
    // Windows checks the size in the first field, so it must be set before the call.
    HIGHCONTRASTW contrast{sizeof contrast, 0, nullptr};
    // Without the setting there is no high contrast.
    state.highContrast = ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                         (contrast.dwFlags & HCF_HIGHCONTRASTON);
    ReadVisualStyle(state);
    return state;
}

PopupFont ReadIconTitleFont() {
    LOGFONTW lf{};
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0)) {
        // Without the setting, the stock GUI font's description.
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    }
    return FromLogFont(lf);
}

PopupFont CPopupResources::IconTitleFontAt(int dpi) const {
    return FromLogFont(IconTitleFontForDpi(dpi));
}

const CColorManager& CPopupResources::Colors() const {
    if (!m_pColors) m_pColors = std::make_unique<CColorManager>(ReadColorSystemState());
    return *m_pColors;
}

void CPopupResources::RefreshColors() const {
    // Given colours must stay, or the next Colors call would read the system instead. Dropping the
    // set ends the life of the references Colors returned earlier.
    if (!m_bFixedColors) m_pColors.reset();
}

const CDrawHelpers& CPopupResources::DrawHelpers() const {
    if (!m_pDrawHelpers) m_pDrawHelpers = std::make_unique<CDrawHelpers>();
    return *m_pDrawHelpers;
}
