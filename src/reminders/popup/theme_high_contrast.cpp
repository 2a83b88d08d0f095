/*
 * Paints a plain face and a frame in the system's window and text colours. UpdateMetrics takes
 * them from the colour set after the base has set its own, and painting uses the stored values, so
 * other colours show only once it has run again.
 */
#include "reminders/popup/theme_high_contrast.h"

#include "reminders/popup/draw_operations.h"

CPopupThemeHighContrast::CPopupThemeHighContrast(const PopupPaintSource& source)
    : CPopupPaintManager(source) {
    CPopupThemeHighContrast::UpdateMetrics();
}

void CPopupThemeHighContrast::UpdateMetrics() {
    CPopupPaintManager::UpdateMetrics();
    const ColorRef window = Color(COLOR_NUMBER_WINDOW);
    const ColorRef text = Color(COLOR_NUMBER_WINDOWTEXT);
    m_clrBackground.SetStandardValue(window);
    m_clrFrame.SetStandardValue(text);
    m_clrDefaultText = text;
    m_clrSystemLink = Color(COLOR_NUMBER_HOTLIGHT);
    // A hot or pressed button is marked as selections are.
    m_clrButtonHot = Color(COLOR_NUMBER_HIGHLIGHT);
    m_clrButtonPressed = Color(COLOR_NUMBER_HIGHLIGHT);
    m_clrButtonHotBorder.SetStandardValue(text);
    m_clrButtonPressedBorder.SetStandardValue(text);
}

void CPopupThemeHighContrast::PaintBackground(PopupCanvas& dc, Rect rect) {
    dc.FillSolid(rect, m_clrBackground.Light());
    // Rings are one pixel thick at any DPI; the rectangle shrinks after a ring is drawn, so the
    // first lies on the outer edge.
    for (int i = 0; i < kHighContrastFrame; ++i, rect = rect.Deflated(1))
        DrawFrame3d(dc, rect, m_clrFrame.Light(), m_clrFrame.Dark());
}
