/*
 * Paints a popup through a PopupCanvas: PaintBackground lays down the gradient and frame, then
 * PaintItem draws one item at a time over them. Both work from colours and a font cached in
 * members, which UpdateMetrics loads from the paint source; SetScale renews only the font. The hot
 * and pressed states are asked of the popup on each call, so nothing carries over from one item to
 * the next.
 */
#include "reminders/popup/paint_manager.h"

#include <algorithm>

#include "reminders/popup/draw_operations.h"
#include "reminders/popup/popup_core.h"

CPopupPaintManager::CPopupPaintManager(const PopupPaintSource& source) : m_source(source) {
    // A virtual call from a base constructor does not reach a derived class, so a derived painter
    // has to load its own metrics.
    CPopupPaintManager::UpdateMetrics();
}

// Writes only the standard values of the gradients, so custom overrides in them survive a refresh;
// plain colours such as m_clrButtonHot are overwritten.
void CPopupPaintManager::UpdateMetrics() {
    m_fntText = m_source.IconTitleFontAt(m_scale.Dpi());
    m_clrDefaultText = Color(COLOR_NUMBER_BTNTEXT);
    m_clrBackground.SetStandardValue(Color(COLOR_NUMBER_BTNFACE));
    m_clrFrame.SetStandardValue(Color(COLOR_NUMBER_BTNSHADOW));
    m_clrButtonHot = kColorNone;
    m_clrButtonPressed = kColorNone;
    m_clrButtonPressedBorder.SetStandardValue(Color(COLOR_NUMBER_BTNSHADOW),
                                              Color(COLOR_NUMBER_BTNHIGHLIGHT));
    m_clrButtonHotBorder.SetStandardValue(Color(COLOR_NUMBER_BTNHIGHLIGHT), Color(COLOR_NUMBER_BTNSHADOW));
}

void CPopupPaintManager::SetScale(const PopupScale& scale) {
    if (scale == m_scale) return;
    m_scale = scale;
    m_fntText = m_source.IconTitleFontAt(m_scale.Dpi());
}

void CPopupPaintManager::DrawScaledFrame(PopupCanvas& dc, const Rect& rect, ColorRef topLeft,
                                         ColorRef bottomRight) const {
    // At least one frame is drawn even if the scaled pixel comes out as 0.
    const int thickness = std::max(Px(1), 1);
    for (int i = 0; i < thickness; ++i)
        DrawFrame3d(dc, rect.Deflated(i), topLeft, bottomRight);
}

void CPopupPaintManager::PaintBackground(PopupCanvas& dc, Rect rect) {
    FillGradient(dc, rect, m_clrBackground, true);
    if (m_clrFrame.Light() != kColorNone) DrawScaledFrame(dc, rect, m_clrFrame.Light(), m_clrFrame.Dark());
}

void CPopupPaintManager::PaintButtonFace(PopupCanvas& dc, const Rect& rect, bool hot, bool pressed) const {
    // Sunken only while pressed under the pointer; a press dragged off the button gets the raised
    // hot look.
    if (pressed && hot) {
        if (m_clrButtonPressed != kColorNone) dc.FillSolid(rect, m_clrButtonPressed);
        DrawScaledFrame(dc, rect, m_clrButtonPressedBorder.Light(), m_clrButtonPressedBorder.Dark());
    } else if (hot || pressed) {
        if (m_clrButtonHot != kColorNone) dc.FillSolid(rect, m_clrButtonHot);
        DrawScaledFrame(dc, rect, m_clrButtonHotBorder.Light(), m_clrButtonHotBorder.Dark());
    }
}

void CPopupPaintManager::PaintItem(PopupCanvas& dc, const CPopupCore& popup, const CPopupItem& item) const {
    const bool ownColors = m_clrSystemLink == kColorNone;
    if (ownColors && item.m_clrBack != kColorNone) dc.FillSolid(item.m_rcItem, item.m_clrBack);
    if (ownColors && item.m_clrBorder != kColorNone)
        DrawScaledFrame(dc, item.m_rcItem, item.m_clrBorder, item.m_clrBorder);

    const bool hot = popup.IsHot(item);
    const bool pressed = popup.IsPressed(item);
    if (const CImageManagerIcon* icon = popup.IconOf(item)) {
        const Rect at = item.m_rcItem.Offset(item.m_nIconOffsetX, item.m_nIconOffsetY);
        if ((hot || pressed) && item.m_bButton) PaintButtonFace(dc, item.m_rcItem, hot, pressed);
        if (PopupIconHandle image = icon->Image(hot, pressed)) dc.PaintIcon(image, at.left, at.top);
        return;
    }

    if (item.m_bButton) PaintButtonFace(dc, item.m_rcItem, hot, pressed);
    if (item.m_strCaption.empty()) return;
    // A copy, because the decoration below must not leak into the font shared by other items.
    PopupFont font = TextFont(item);
    const bool underline = hot && item.m_bHyperLink;
    if (underline || item.m_bBold) {
        font.underline = underline;
        font.weight = item.m_bBold ? 700 : 400;
    }

    Rect text = item.m_rcItem;
    // DrawText centres vertically only single lines, so wrapped text is measured and moved down
    // here. With top 10, bottom 50 and a height of 20, the text starts at (10 + 50 - 20) / 2 = 20.
    if ((item.m_nFormat & (kTextVCenter | kTextWordBreak)) == (kTextVCenter | kTextWordBreak)) {
        const int height = dc.MeasureText(item.m_strCaption, {text.left, 0, text.right, 0},
                                          item.m_nFormat | kTextCalcRect, font);
        text.top = (text.top + text.bottom - height) / 2;
    }
    ColorRef color = item.m_clrText != kColorNone ? item.m_clrText : m_clrDefaultText;
    if (!ownColors) color = item.m_bHyperLink ? m_clrSystemLink : m_clrDefaultText;
    dc.PaintText(item.m_strCaption, text, item.m_nFormat, font, color);
}
