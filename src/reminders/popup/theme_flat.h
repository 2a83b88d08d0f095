#pragma once
#include "reminders/popup/theme_classic.h"

// The classic layout with flat colours from the colour set.
class CPopupThemeFlat : public CPopupThemeClassic {
  public:
    explicit CPopupThemeFlat(const PopupPaintSource& source);
    void PaintBackground(PopupCanvas& dc, Rect rect) override;
    void UpdateMetrics() override;
};
