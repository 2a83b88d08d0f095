#pragma once
#include <optional>
#include <string>

#include "reminders/popup/image_manager.h"
#include "reminders/popup/popup_canvas.h"

class CPopupCore;

// Item identifiers with a meaning of their own.
constexpr int ITEM_ID_CLOSE = -1; // a click dismisses the popup
constexpr int ITEM_ID_MAIL = -2;  // the reminders' e-mail link

// One rectangle of a popup's content: a text line, a link, an icon or a
// button. The popup hit-tests it and its painter draws it.
class CPopupItem {
  public:
    explicit CPopupItem(const PopupRect& rect, std::u16string caption = {}, ColorRef back = kColorNone,
                        ColorRef border = kColorNone);
    CPopupItem(const CPopupItem&) = delete;
    CPopupItem& operator=(const CPopupItem&) = delete;
    virtual ~CPopupItem() = default;

    bool IsHot() const;
    bool IsPressed() const;
    // Repaints the whole popup after a change that affects drawing.
    void Invalidate();
    // Stores the icon under the item's key: kind 1 normal, 2 hot, any other
    // pressed. Needs the item to belong to a popup.
    bool AttachIcon(PopupIcon icon, int kind);
    // The icon under the item's key, or none.
    const CImageManagerIcon* IconImage() const;
    int IconKey() const { return m_nIconIndex == -1 ? m_nIndex : m_nIconIndex; }

    virtual void Paint(PopupCanvas& dc);
    // The item's own font, else the painter's; none for an item without
    // either.
    virtual const PopupFont* TextFont() const;
    virtual void OnAppended() {}

    bool m_bButton = false;
    int m_nID = 0;
    PopupRect m_rcItem;
    CPopupCore* m_pPopup = nullptr;
    std::optional<PopupFont> m_fntItem;
    bool m_bHyperLink = true;
    std::u16string m_strCaption;
    unsigned m_nFormat = 0;
    bool m_bBold = false;
    ColorRef m_clrText = kColorNone;
    ColorRef m_clrBack = kColorNone;
    ColorRef m_clrBorder = kColorNone;
    int m_nIconOffsetX = 0;
    int m_nIconOffsetY = 0;
    int m_nIndex = 0;
    int m_nIconIndex = -1;
};
