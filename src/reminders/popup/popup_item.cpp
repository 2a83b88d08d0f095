#include "reminders/popup/popup_item.h"

#include <utility>

#include "reminders/popup/paint_manager.h"
#include "reminders/popup/popup_core.h"

CPopupItem::CPopupItem(const PopupRect& rect, std::u16string caption, ColorRef back, ColorRef border)
    : m_rcItem(rect), m_strCaption(std::move(caption)), m_clrBack(back), m_clrBorder(border) {}

bool CPopupItem::IsHot() const {
    return m_pPopup && m_pPopup->m_pHotItem == this;
}

bool CPopupItem::IsPressed() const {
    return m_pPopup && m_pPopup->m_pPressedItem == this;
}

void CPopupItem::Invalidate() {
    if (m_pPopup) m_pPopup->Repaint();
}

bool CPopupItem::AttachIcon(PopupIcon icon, int kind) {
    if (!m_pPopup) return false;
    const ImageKind image = kind == 1 ? ImageKind::Normal : kind == 2 ? ImageKind::Hot : ImageKind::Pressed;
    return m_pPopup->m_pImageManager->StoreIcon(IconKey(), std::move(icon), image);
}

const CImageManagerIcon* CPopupItem::IconImage() const {
    return m_pPopup ? m_pPopup->m_pImageManager->FindIcon(IconKey()) : nullptr;
}

void CPopupItem::Paint(PopupCanvas& dc) {
    if (m_pPopup) m_pPopup->m_pPainter->PaintItem(dc, *this);
}

const PopupFont* CPopupItem::TextFont() const {
    if (m_fntItem || !m_pPopup) return m_fntItem ? &*m_fntItem : nullptr;
    return &m_pPopup->m_pPainter->m_fntText;
}
