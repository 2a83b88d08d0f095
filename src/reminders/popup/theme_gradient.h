#pragma once
#include "reminders/popup/theme_flat.h"

// The visual style's gradient face with a gripper band at the top.
class CPopupThemeGradient : public CPopupThemeFlat {
  public:
    explicit CPopupThemeGradient(const PopupPaintSource& source);
    void PaintBackground(PopupCanvas& dc, Rect rect) override;
    void UpdateMetrics() override;

    CPaintManagerColorGradient m_clrGripper;
};

// Height of the band at the top, and the gripper's dots.
constexpr int kGripperBandHeight = 7;
constexpr int kGripperDots = 9;
constexpr ColorRef kGripperDark = MakeRgb(40, 50, 71);
constexpr ColorRef kGripperLight = MakeRgb(249, 249, 251);
constexpr ColorRef kGripperMiddle = MakeRgb(97, 116, 152);
