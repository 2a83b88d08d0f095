/*
 * Paints the classic look: the face, outer frame and caption band first, then a sunken body below
 * them with a strip at its left. UpdateMetrics sets the frame colours that painting uses, so the
 * constructor runs it.
 */
#include "reminders/popup/theme_classic.h"

#include "reminders/popup/draw_operations.h"

CPopupThemeClassic::CPopupThemeClassic(const PopupPaintSource& source) : CPopupPaintManager(source) {
    CPopupThemeClassic::UpdateMetrics();
}

void CPopupThemeClassic::UpdateMetrics() {
    CPopupPaintManager::UpdateMetrics();
    m_clrFrame.SetStandardValue(Color(COLOR_NUMBER_BTNHIGHLIGHT), Color(COLOR_NUMBER_BTNSHADOW));
}

Rect CPopupThemeClassic::PaintFaceFrameAndBand(PopupCanvas& dc, const Rect& rect) const {
    FillGradient(dc, rect, m_clrBackground, false);
    DrawScaledFrame(dc, rect, m_clrFrame.Light(), m_clrFrame.Dark());
    const Rect inside = rect.Deflated(Px(1));
    const Rect band{inside.left, inside.top, inside.right, inside.top + Px(22)};
    FillGradient(dc, band, kCaptionBandStart, kCaptionBandEnd, true);
    return band;
}

void CPopupThemeClassic::PaintBackground(PopupCanvas& dc, Rect r) {
    const Rect band = PaintFaceFrameAndBand(dc, r);
    r = r.Deflated(Px(2));
    // In a 329 x 78 rectangle at 96 DPI the band covers y 1 to 23, the body starts at 24, and the
    // strip ends up at x 4 to 34, y 26 to 74.
    Rect body{r.left, band.top + Px(23), r.right, r.bottom};
    DrawScaledFrame(dc, body, m_clrFrame.Dark(), m_clrFrame.Light());
    body = body.Deflated(Px(1));
    DrawScaledFrame(dc, body, m_clrFrame.Light(), m_clrFrame.Dark());
    body = body.Deflated(Px(1));
    dc.FillSolid({body.left, body.top, body.left + Px(30), body.bottom}, kCaptionBandStart);
}
