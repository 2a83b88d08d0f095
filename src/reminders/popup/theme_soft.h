#pragma once
#include "reminders/popup/theme_classic.h"

// Double pale-blue frame and soft bands of white and light blue.
class CPopupThemeSoft : public CPopupThemeClassic {
  public:
    explicit CPopupThemeSoft(const PopupPaintSource& source);
    void PaintBackground(PopupCanvas& dc, Rect rect) override;
    void UpdateMetrics() override;
};
