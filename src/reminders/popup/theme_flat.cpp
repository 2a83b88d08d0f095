/*
 * Paints the flat look on the classic layout, with the strip but without the two frames around the
 * body. UpdateMetrics runs the classic version first and then replaces its frame colours, so the
 * order matters.
 */
#include "reminders/popup/theme_flat.h"

#include "reminders/popup/draw_operations.h"

CPopupThemeFlat::CPopupThemeFlat(const PopupPaintSource& source) : CPopupThemeClassic(source) {
    CPopupThemeFlat::UpdateMetrics();
}

void CPopupThemeFlat::UpdateMetrics() {
    CPopupThemeClassic::UpdateMetrics();
    m_clrBackground.SetStandardValue(Color(COLOR_NUMBER_POPUP_FACE));
    m_clrButtonHot = Color(COLOR_NUMBER_BUTTON_HOT);
    m_clrButtonPressed = Color(COLOR_NUMBER_BUTTON_PRESSED);
    m_clrButtonHotBorder.SetStandardValue(Color(COLOR_NUMBER_BUTTON_BORDER));
    m_clrButtonPressedBorder.SetStandardValue(Color(COLOR_NUMBER_BUTTON_BORDER));
    m_clrFrame.SetStandardValue(Color(COLOR_NUMBER_BTNSHADOW));
}

void CPopupThemeFlat::PaintBackground(PopupCanvas& dc, Rect r) {
    const Rect band = PaintFaceFrameAndBand(dc, r);
    r = r.Deflated(Px(1));
    // At 96 DPI a 329 x 78 rectangle gives a body from y 24 to 76 and a strip from x 2 to 32.
    const Rect body = Rect{r.left, band.top + Px(22), r.right, r.bottom}.Deflated(Px(1));
    dc.FillSolid({body.left, body.top, body.left + Px(30), body.bottom}, kCaptionBandStart);
}
