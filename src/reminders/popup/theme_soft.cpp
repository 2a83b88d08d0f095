/*
 * Paints a popup background as two nested frames around four stacked colour bands, and replaces
 * the classic theme's hot and pressed button colours.
 */
#include "reminders/popup/theme_soft.h"

#include "reminders/popup/draw_operations.h"

namespace {
constexpr ColorRef kWhite = MakeRgb(255, 255, 255);
constexpr ColorRef kPaleBlue = MakeRgb(207, 221, 244);
constexpr ColorRef kBodyFrameDark = MakeRgb(114, 142, 184);
} // namespace

CPopupThemeSoft::CPopupThemeSoft(const PopupPaintSource& source) : CPopupThemeClassic(source) {
    CPopupThemeSoft::UpdateMetrics();
}

void CPopupThemeSoft::UpdateMetrics() {
    // The base runs first, so the four colours set below win over whatever it assigns.
    CPopupThemeClassic::UpdateMetrics();
    m_clrButtonHot = MakeRgb(194, 238, 255);
    m_clrButtonHotBorder.SetStandardValue(kBodyFrameDark);
    m_clrButtonPressed = MakeRgb(134, 162, 224);
    m_clrButtonPressedBorder.SetStandardValue(kBodyFrameDark);
}

void CPopupThemeSoft::PaintBackground(PopupCanvas& dc, Rect r) {
    DrawScaledFrame(dc, r, MakeRgb(166, 180, 207), MakeRgb(69, 86, 144));
    r = r.Deflated(Px(1));
    DrawScaledFrame(dc, r, kWhite, MakeRgb(207, 222, 244));
    r = r.Deflated(Px(1));
    // With r.top 0 at 96 DPI, t is 2 and the bands meet at 14, 25 and 42; neighbours share the
    // same expression, so scaling leaves no gap.
    const int t = r.top;
    FillGradient(dc, {r.left, t, r.right, t + Px(12)}, MakeRgb(207, 215, 236), kWhite, false);
    FillGradient(dc, {r.left, t + Px(12), r.right, t + Px(23)}, kWhite, kPaleBlue, false);
    FillGradient(dc, {r.left, t + Px(23), r.right, t + Px(40)}, kPaleBlue, kWhite, false);
    FillGradient(dc, {r.left, t + Px(40), r.right, r.bottom}, kWhite, kPaleBlue, false);
    // Drawn last, or the bands would cover it.
    DrawScaledFrame(dc, {r.left, t + Px(22), r.right, r.bottom}, kBodyFrameDark, MakeRgb(185, 201, 239));
}
