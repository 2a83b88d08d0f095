#pragma once
#include <memory>

#include "reminders/popup/paint_manager.h"

enum PopupTheme { ThemeClassic = 0, ThemeFlat = 1, ThemeGradient = 2, ThemeSoft = 3 };

// The painter a theme number names; any unknown number gives the plain
// CPopupPaintManager. With high contrast on, every theme gives the
// high-contrast painter.
std::unique_ptr<CPopupPaintManager> CreatePainter(int theme, const PopupPaintSource& source);
