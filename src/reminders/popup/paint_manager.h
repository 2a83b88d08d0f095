#pragma once
#include "reminders/popup/color_manager.h"
#include "reminders/popup/paint_manager_color.h"
#include "reminders/popup/popup_canvas.h"
#include "reminders/popup/popup_metrics.h"

#include "reminders/popup/popup_item.h"

class CPopupCore;

// What painters read from the system: the program's colour set and the
// icon-title font.
class PopupPaintSource {
  public:
    virtual const CColorManager& Colors() const = 0;
    virtual PopupFont IconTitleFont() const = 0;
    // The icon-title font as it is at `dpi`; by default the font above, taken
    // as made for 96 DPI, scaled.
    virtual PopupFont IconTitleFontAt(int dpi) const {
        return ScaleFont(IconTitleFont(), kBaseDpi, PopupScale(dpi));
    }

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

    virtual void PaintBackground(PopupCanvas& dc, Rect rect);
    virtual void UpdateMetrics();
    // One item of popup, hot or pressed as the popup says.
    void PaintItem(PopupCanvas& dc, const CPopupCore& popup, const CPopupItem& item) const;
    // The DPI the popup is drawn at: its frames, bands and font follow it.
    void SetScale(const PopupScale& scale);
    const PopupScale& Scale() const { return m_scale; }
    // The item's own font, else the painter's.
    const PopupFont& TextFont(const CPopupItem& item) const {
        return item.m_fntItem ? *item.m_fntItem : m_fntText;
    }

    CPaintManagerColorGradient m_clrBackground;
    CPaintManagerColorGradient m_clrFrame;
    PopupFont m_fntText;
    ColorRef m_clrDefaultText = kColorNone;
    ColorRef m_clrButtonHot = kColorNone;
    ColorRef m_clrButtonPressed = kColorNone;
    CPaintManagerColorGradient m_clrButtonHotBorder;
    CPaintManagerColorGradient m_clrButtonPressedBorder;
    // Set, the items' own colours are passed over: captions in
    // m_clrDefaultText, links in this colour, no item fills or frames.
    ColorRef m_clrSystemLink = kColorNone;

  protected:
    // A size of the 96-DPI look at the painter's DPI.
    int Px(int size96) const { return m_scale.Px(size96); }
    // A frame of DrawFrame3d whose one pixel at 96 DPI is as thick as a
    // pixel is at the painter's DPI: nested frames, the outer one first.
    void DrawScaledFrame(PopupCanvas& dc, const Rect& rect, ColorRef topLeft, ColorRef bottomRight) const;
    ColorRef Color(int number) const { return m_source.Colors().GetColor(number); }
    const CColorManager& Colors() const { return m_source.Colors(); }

  private:
    void PaintButtonFace(PopupCanvas& dc, const Rect& rect, bool hot, bool pressed) const;

    const PopupPaintSource& m_source;
    PopupScale m_scale;
};
