/*
 * Makes the painter for a theme number, asking the source's colour set about high contrast first.
 * The choice is made once, here: a painter does not turn into another kind when the contrast
 * setting or the theme changes, so a new one has to be made.
 */
#include "reminders/popup/popup_themes.h"

#include "reminders/popup/theme_classic.h"
#include "reminders/popup/theme_flat.h"
#include "reminders/popup/theme_gradient.h"
#include "reminders/popup/theme_high_contrast.h"
#include "reminders/popup/theme_soft.h"

std::unique_ptr<CPopupPaintManager> CreatePainter(int theme, const PopupPaintSource& source) {
    // The user's contrast setting wins over every theme.
    if (source.Colors().m_bHighContrast) return std::make_unique<CPopupThemeHighContrast>(source);
    switch (theme) {
    case ThemeClassic:
        return std::make_unique<CPopupThemeClassic>(source);
    case ThemeFlat:
        return std::make_unique<CPopupThemeFlat>(source);
    case ThemeGradient:
        return std::make_unique<CPopupThemeGradient>(source);
    case ThemeSoft:
        return std::make_unique<CPopupThemeSoft>(source);
    default:
        return std::make_unique<CPopupPaintManager>(source);
    }
}
