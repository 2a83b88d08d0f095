/*
 * Builds an item from its rectangle, caption and two colours; the other members keep their
 * defaults.
 */
#include "reminders/popup/popup_item.h"

#include <utility>

CPopupItem::CPopupItem(const Rect& rect, std::u16string caption, ColorRef back, ColorRef border)
    : m_rcItem(rect), m_strCaption(std::move(caption)), m_clrBack(back), m_clrBorder(border) {}
