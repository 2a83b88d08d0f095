#pragma once
#include "reminders/popup/paint_manager.h"

// The look while the user's high-contrast setting is on: no gradients or
// theme colours, only the system's window, window-text, hot-track and
// highlight colours, with a frame of window text that stands out.
class CPopupThemeHighContrast : public CPopupPaintManager {
  public:
    explicit CPopupThemeHighContrast(const PopupPaintSource& source);
    void PaintBackground(PopupCanvas& dc, Rect rect) override;
    void UpdateMetrics() override;
};

// Width of the frame in pixels.
constexpr int kHighContrastFrame = 2;
