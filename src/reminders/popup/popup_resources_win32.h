#pragma once
#include <windows.h>

#include <memory>

#include "reminders/popup/color_manager.h"
#include "reminders/popup/draw_helpers_win32.h"
#include "reminders/popup/paint_manager.h"
#include "reminders/popup/popup_accessible_win32.h"
#include "reminders/popup/popup_clock_win32.h"

// Reads what the colour set depends on: system colours, colour depth of the
// screen and the visual style (uxtheme.dll looked up at run time).
ColorSystemState ReadColorSystemState();

// The icon-title font of the system settings.
PopupFont ReadIconTitleFont();

// What all popups of the program share: the colour set and the drawing
// helpers, each made the first time it is asked for and then kept, so that
// every popup sees the colours of that moment; and the clock that steps
// their animations together. The owner keeps it alive longer than any popup.
class CPopupResources : public PopupPaintSource {
  public:
    CPopupResources() = default;
    // Colours from the given state instead of the system's.
    explicit CPopupResources(const ColorSystemState& fixed)
        : m_bFixedColors(true), m_pColors(std::make_unique<CColorManager>(fixed)) {}

    const CColorManager& Colors() const override;
    PopupFont IconTitleFont() const override { return ReadIconTitleFont(); }
    PopupFont IconTitleFontAt(int dpi) const override;
    const CDrawHelpers& DrawHelpers() const;
    CPopupClock& Clock() const { return m_clockWindow.Clock(); }
    // The window whose timers tick the clock, once one has run.
    HWND ClockWindow() const { return m_clockWindow.GetSafeHwnd(); }
    // Reads the system's colours and contrast setting again, unless they
    // were given; painters made after this see the new ones.
    void RefreshColors() const;
    // COM for the popups' accessible objects.
    void EnsureCom() const { m_com.Ensure(); }

  private:
    mutable CComApartment m_com; // released last
    bool m_bFixedColors = false;
    mutable std::unique_ptr<CColorManager> m_pColors;
    mutable std::unique_ptr<CDrawHelpers> m_pDrawHelpers;
    mutable CPopupClockWindow m_clockWindow;
};
