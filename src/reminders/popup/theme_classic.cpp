#include "reminders/popup/theme_classic.h"

#include "reminders/popup/draw_operations.h"

CPopupThemeClassic::CPopupThemeClassic(const PopupPaintSource& source) : CPopupPaintManager(source) {
    CPopupThemeClassic::UpdateMetrics();
}

void CPopupThemeClassic::UpdateMetrics() {
    CPopupPaintManager::UpdateMetrics();
    m_clrFrame.SetStandardValue(Color(COLOR_NUMBER_BTNHIGHLIGHT), Color(COLOR_NUMBER_BTNSHADOW));
}

void CPopupThemeClassic::PaintBackground(PopupCanvas& dc, const CPopupCore&, PopupRect r) {
    FillGradient(dc, r, m_clrBackground, false);
    DrawFrame3d(dc, r, m_clrFrame.Light(), m_clrFrame.Dark());
    r = r.Deflated(1);
    const PopupRect band{r.left, r.top, r.right, r.top + 22};
    FillGradient(dc, band, kCaptionBandStart, kCaptionBandEnd, true);
    r = r.Deflated(1);
    PopupRect body{r.left, band.top + 23, r.right, r.bottom};
    DrawFrame3d(dc, body, m_clrFrame.Dark(), m_clrFrame.Light());
    body = body.Deflated(1);
    DrawFrame3d(dc, body, m_clrFrame.Light(), m_clrFrame.Dark());
    body = body.Deflated(1);
    dc.FillSolid({body.left, body.top, body.left + 30, body.bottom}, kCaptionBandStart);
}
