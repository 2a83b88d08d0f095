#pragma once
#include "reminders/popup/paint_manager.h"

// Raised frame, a dark-blue caption band and a sunken body with a blue strip
// on its left.
class CPopupThemeClassic : public CPopupPaintManager {
  public:
    explicit CPopupThemeClassic(const PopupPaintSource& source);
    void PaintBackground(PopupCanvas& dc, Rect rect) override;
    void UpdateMetrics() override;

  protected:
    // The face, its frame and the caption band inside it, which the flat
    // look shares; returns the band.
    Rect PaintFaceFrameAndBand(PopupCanvas& dc, const Rect& rect) const;
};

// The caption band's colours, shared by the classic and flat looks.
constexpr ColorRef kCaptionBandStart = MakeRgb(0, 0, 128);
constexpr ColorRef kCaptionBandEnd = MakeRgb(24, 180, 192);
