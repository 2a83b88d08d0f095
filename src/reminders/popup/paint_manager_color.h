#pragma once
#include "reminders/popup/color_ref.h"

// A themed colour with an optional override.
class CPaintManagerColor {
  public:
    ColorRef m_clrStandard = kColorNone;
    ColorRef m_clrCustom = kColorNone;

    void SetStandardValue(ColorRef color) { m_clrStandard = color; }
    ColorRef Effective() const { return m_clrCustom != kColorNone ? m_clrCustom : m_clrStandard; }
};

// Two colours: the ends of a gradient, or the top-left and bottom-right
// edges of a frame.
class CPaintManagerColorGradient {
  public:
    CPaintManagerColor m_clrLight;
    CPaintManagerColor m_clrDark;
    float m_fGradientFactor = 0.5f;

    void SetStandardValue(ColorRef light, ColorRef dark) {
        m_clrLight.SetStandardValue(light);
        m_clrDark.SetStandardValue(dark);
    }
    void SetStandardValue(ColorRef solid) { SetStandardValue(solid, solid); }
    ColorRef Light() const { return m_clrLight.Effective(); }
    ColorRef Dark() const { return m_clrDark.Effective(); }
};
