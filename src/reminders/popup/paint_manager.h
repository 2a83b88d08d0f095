#pragma once
#include "reminders/popup/color_manager.h"
#include "reminders/popup/paint_manager_color.h"
#include "reminders/popup/popup_canvas.h"

class CPopupCore;
class CPopupItem;

// What painters read from the system: the program's colour set and the
// icon-title font.
class PopupPaintSource {
  public:
    virtual const CColorManager& Colors() const = 0;
    virtual PopupFont IconTitleFont() const = 0;

  protected:
    ~PopupPaintSource() = default;
};

// Draws a popup: the background first, then each item. This plain painter
// fills a horizontal gradient and a frame; the themes derive from it.
class CPopupPaintManager {
  public:
    explicit CPopupPaintManager(const PopupPaintSource& source);
    CPopupPaintManager(const CPopupPaintManager&) = delete;
    CPopupPaintManager& operator=(const CPopupPaintManager&) = delete;
    virtual ~CPopupPaintManager() = default;

    virtual void PaintBackground(PopupCanvas& dc, const CPopupCore& popup, PopupRect rect);
    virtual void UpdateMetrics();
    void PaintItem(PopupCanvas& dc, const CPopupItem& item);
    void PaintButtonFace(PopupCanvas& dc, const CPopupItem& item);

    CPaintManagerColorGradient m_clrBackground;
    CPaintManagerColorGradient m_clrFrame;
    PopupFont m_fntText;
    ColorRef m_clrDefaultText = kColorNone;
    ColorRef m_clrButtonHot = kColorNone;
    ColorRef m_clrButtonPressed = kColorNone;
    CPaintManagerColorGradient m_clrButtonHotBorder;
    CPaintManagerColorGradient m_clrButtonPressedBorder;

  protected:
    ColorRef Color(int number) const { return m_source.Colors().GetColor(number); }
    const CColorManager& Colors() const { return m_source.Colors(); }

  private:
    const PopupPaintSource& m_source;
};
