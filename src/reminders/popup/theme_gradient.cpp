/*
 * Paints a gradient face, a frame and a band with a row of gripper dots, in place of the caption
 * band and strip of the looks it derives from. UpdateMetrics lays its own colours over the flat
 * ones, and painting uses what it stored.
 */
#include "reminders/popup/theme_gradient.h"

#include "reminders/popup/draw_operations.h"

CPopupThemeGradient::CPopupThemeGradient(const PopupPaintSource& source) : CPopupThemeFlat(source) {
    CPopupThemeGradient::UpdateMetrics();
}

void CPopupThemeGradient::UpdateMetrics() {
    CPopupThemeFlat::UpdateMetrics();
    const CColorManager& colors = Colors();
    // The face runs from its dark colour at the top to its light one.
    m_clrBackground.m_clrLight = colors.m_grcFace.m_clrDark;
    m_clrBackground.m_clrDark = colors.m_grcFace.m_clrLight;
    m_clrBackground.m_fGradientFactor = 0.5f;
    m_clrGripper = colors.m_grcBand;
    m_clrFrame.SetStandardValue(Color(COLOR_NUMBER_GRADIENT_FRAME));

    // One border colour serves both the hot and the pressed button. kColorNone never reaches them,
    // as the default case returns first; by then the face, gripper and frame are already set.
    ColorRef border = kColorNone;
    switch (colors.m_nVisualScheme) {
    case 1:
    case 4:
    case 5:
        border = MakeRgb(0, 0, 128);
        break;
    case 2:
        border = MakeRgb(63, 93, 56);
        break;
    case 3:
        border = MakeRgb(75, 75, 111);
        break;
    default:
        return; // without a visual style the flat button colours stay
    }
    m_clrButtonHot = MakeRgb(255, 238, 194);
    m_clrButtonPressed = MakeRgb(254, 128, 62);
    m_clrButtonHotBorder.SetStandardValue(border);
    m_clrButtonPressedBorder.SetStandardValue(border);
}

void CPopupThemeGradient::PaintBackground(PopupCanvas& dc, Rect r) {
    FillGradient(dc, r, m_clrBackground, false);
    DrawScaledFrame(dc, r, m_clrFrame.Light(), m_clrFrame.Dark());
    r = r.Deflated(Px(1));
    const Rect band{r.left, r.top, r.right, r.top + Px(kGripperBandHeight)};
    FillGradient(dc, band, m_clrGripper, false);

    // Each dot's offsets are 96-DPI sizes, scaled one by one like the rest.
    const int centred = (band.right - band.left - Px(36)) / 2;
    // Nine dots set 4 apart take 36. At 96 DPI a band 30 wide would give -3, so the row starts at
    // 2 instead.
    int x = centred >= Px(2) ? centred : Px(2);
    for (int i = 0; i < kGripperDots; ++i, x += Px(4)) {
        // The order builds the dot: at 96 DPI the light square covers the dark one's lower right
        // pixel, and the middle colour then covers that shared pixel.
        dc.FillSolid({x, band.top + Px(1), x + Px(2), band.top + Px(3)}, kGripperDark);
        dc.FillSolid({x + Px(1), band.top + Px(2), x + Px(3), band.top + Px(4)}, kGripperLight);
        dc.FillSolid({x + Px(1), band.top + Px(2), x + Px(2), band.top + Px(3)}, kGripperMiddle);
    }
}
