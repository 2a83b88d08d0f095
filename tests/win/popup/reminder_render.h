#pragma once
#include <windows.h>

#include "popup_win_util.h"
#include "reminders/popup/gdi_canvas_win32.h"
#include "reminders/popup/popup_themes.h"
#include "reminders/reminder_popup.h"

// Anna's reminder popup, drawn with one of the painters into a memory bitmap
// the way its window paints. The icons come from the calling program's
// resources (popup_test.rc).
class ReminderRender {
  public:
    // With platformGradient false, gradients are drawn by hand.
    explicit ReminderRender(const ColorSystemState& colours = BlueStyle(), int theme = ThemeGradient,
                            bool platformGradient = true)
        : m_resources(colours), m_popup(m_resources), m_helpers(platformGradient),
          m_surface(kReminderPopupWidth, kReminderPopupHeight) {
        FillReminderPopup(Popup(), ::GetModuleHandleW(nullptr), kReminderIcons, AnnaTexts(), false);
        Popup().SelectTheme(theme);
    }
    ReminderRender(const ReminderRender&) = delete;
    ReminderRender& operator=(const ReminderRender&) = delete;

    // What the pointer rests on: the close button shows its face, the
    // e-mail line is underlined.
    enum class Hot { None, Close, Link };

    const PixelSurface& Paint(Hot hot = Hot::None) {
        Popup().m_pHotItem = hot == Hot::Close  ? Popup().m_arrItems.back().get()
                             : hot == Hot::Link ? Popup().m_arrItems[kMailItem].get()
                                                : nullptr;
        GdiCanvas canvas(m_surface.Dc(), m_helpers, m_fonts);
        Popup().Paint(canvas);
        return m_surface;
    }
    CPopupCore& Popup() { return m_popup.Core(); }

  private:
    static constexpr size_t kMailItem = 3;

    CPopupResources m_resources;
    CPopupControl m_popup;
    CDrawHelpers m_helpers;
    PopupFontCache m_fonts;
    PixelSurface m_surface;
};

// The colour state of a visual style: "NormalColor" (blue), "HomeStead"
// (olive) or "Metallic" (silver) of the Luna style.
inline ColorSystemState LunaStyle(const char16_t* colourName) {
    ColorSystemState s = BlueStyle();
    s.themeColorName = colourName;
    return s;
}

// The colour state with no visual style, the system colours as they are.
inline ColorSystemState NoStyle() {
    ColorSystemState s = ReadColorSystemState();
    s.themeActive = false;
    s.bitsPerPixel = 32;
    return s;
}
