#pragma once
#include <optional>
#include <string>

#include "reminders/popup/popup_canvas.h"

// The item identifier whose click dismisses the popup.
constexpr int ITEM_ID_CLOSE = -1;

// One rectangle of a popup's content: a text line, a link, an icon or a
// button. Plain data: its popup hit-tests it, keeps its icons and knows
// whether it is hot or pressed; the popup's painter draws it.
class CPopupItem {
  public:
    explicit CPopupItem(const Rect& rect, std::u16string caption = {}, ColorRef back = kColorNone,
                        ColorRef border = kColorNone);

    // The key of the item's icon in its popup's store: its own index, unless
    // m_nIconIndex names another item's.
    int IconKey() const { return m_nIconIndex == -1 ? m_nIndex : m_nIconIndex; }

    bool m_bButton = false;
    int m_nID = 0;
    Rect m_rcItem;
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
    int m_nIndex = 0; // its place in the popup, set when it is appended
    int m_nIconIndex = -1;
};
