#pragma once
#include <array>
#include <optional>
#include <string>

#include "reminders/popup/paint_manager_color.h"

// Numbers of the colours the painters use; 1 to 29 are the system colours of
// the same index, 30 and above are derived.
enum ColorNumber : int {
    COLOR_NUMBER_WINDOW = 5,
    COLOR_NUMBER_WINDOWTEXT = 8,
    COLOR_NUMBER_HIGHLIGHT = 13,
    COLOR_NUMBER_HIGHLIGHTTEXT = 14,
    COLOR_NUMBER_BTNFACE = 15,
    COLOR_NUMBER_BTNSHADOW = 16,
    COLOR_NUMBER_BTNTEXT = 18,
    COLOR_NUMBER_BTNHIGHLIGHT = 20,
    COLOR_NUMBER_HOTLIGHT = 26,
    COLOR_NUMBER_POPUP_FACE = 30,
    COLOR_NUMBER_BUTTON_HOT = 31,
    COLOR_NUMBER_BUTTON_BORDER = 32,
    COLOR_NUMBER_BUTTON_PRESSED = 33,
    COLOR_NUMBER_GRADIENT_FRAME = 54,
};

// What the colour set reads from the system once, when it is made.
struct ColorSystemState {
    std::array<ColorRef, 30> sysColors{}; // by system colour index 0..29
    int bitsPerPixel = 32;
    bool themeActive = false;
    // The user's high-contrast setting is on: the system colours are the
    // only ones to draw with.
    bool highContrast = false;
    // File and colour name of the visual style, when they could be read.
    std::optional<std::u16string> themeFileName;
    std::optional<std::u16string> themeColorName;
};

// Visual schemes: 0 none, 1 blue, 2 olive, 3 silver (the three Luna
// colours), 4 Royale, 5 Aero.
int DetectVisualScheme(const ColorSystemState& system);

// Per channel, `weight` parts of a and the rest of b: percent for weights
// below 100, per mille from 100 on; rounded.
ColorRef MixColors(ColorRef a, ColorRef b, int weight);

// Distance of two colours in a space where red, green and blue run from 0 to
// 195, 390 and 65, roughly as bright as the eye sees them.
double ColorDistance(ColorRef a, ColorRef b);

// The colour set of the popups: system colours, the colours derived from
// them and the visual style's gradients, fixed when it is made.
class CColorManager {
  public:
    static constexpr int kColorCount = 63;

    explicit CColorManager(const ColorSystemState& system);

    // The colour under a number from 0 to 62; any other number is returned
    // as a colour value itself.
    ColorRef GetColor(int number) const;

    CPaintManagerColorGradient m_grcFace;
    CPaintManagerColorGradient m_grcBand;
    int m_nVisualScheme = 0;
    bool m_bHighContrast = false;

  private:
    void DeriveColors(bool trueColor);
    void CorrectDerivedColors();
    void SetSchemeGradients(bool trueColor);

    std::array<ColorRef, kColorCount> m_colors{};
};
