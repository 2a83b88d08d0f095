/*
 * Builds the popups' colour table and gradients from a snapshot of the system's colours and theme.
 * The constructor detects the scheme, copies the system colours, derives further colours from them
 * and then sets the gradients, each step reading what the earlier ones stored. On displays with
 * more than 8 bits per pixel the derived colours are mixtures, which are then corrected by
 * distance: the popup face must stay near the button face, and the button colours must stand apart
 * from the popup face.
 */
#include "reminders/popup/color_manager.h"

#include <algorithm>
#include <cmath>

namespace {

std::u16string Lower(std::u16string s) {
    for (auto& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

bool Contains(const std::u16string& text, std::u16string_view part) {
    return text.find(part) != std::u16string::npos;
}

// The tolerance grows for dark reference colours, where the eye tells less
// apart.
double ScaledThreshold(double threshold, ColorRef reference) {
    // The factor runs from 2 for black down to 1 at a distance of 220 from black, about half the
    // way to white, and stays 1 beyond. A threshold of 35 is thus 70 against black and 35 against
    // white.
    const double brightness = std::min(ColorDistance(reference, 0), 220.0);
    return threshold * (2.0 - brightness / 220.0);
}

// `color` brought within `limit` of `reference`, keeping as much of it as
// possible.
ColorRef MoveToward(ColorRef color, ColorRef reference, double limit) {
    // Weights are per mille and stop at 100, because MixColors would read 99 as 99 percent. The
    // first hit has the largest share of `color`; if none is near enough, the reference itself is
    // the result.
    for (int weight = 999; weight >= 100; --weight) {
        const ColorRef mixed = MixColors(color, reference, weight);
        if (ColorDistance(mixed, reference) <= limit) return mixed;
    }
    return reference;
}

// `color` pushed beyond `limit` from `reference`, toward black or white,
// whichever lies farther from the reference.
ColorRef MoveAway(ColorRef color, ColorRef reference, double limit) {
    const ColorRef white = MakeRgb(255, 255, 255);
    // For the grey 128, 128, 128 black is about 221 away and white about 220, so the colour moves
    // toward black.
    const ColorRef target = ColorDistance(reference, 0) >= ColorDistance(reference, white) ? 0 : white;
    for (int weight = 999; weight >= 100; --weight) {
        const ColorRef mixed = MixColors(color, target, weight);
        if (ColorDistance(mixed, reference) > limit) return mixed;
    }
    // The fallback is plain black or white and is not checked against `limit`.
    return target;
}

} // namespace

int DetectVisualScheme(const ColorSystemState& system) {
    if (!system.themeActive || system.bitsPerPixel <= 8 || !system.themeFileName || !system.themeColorName)
        return 0;
    const std::u16string file = Lower(*system.themeFileName);
    const std::u16string color = Lower(*system.themeColorName);
    // The file name is searched for as a part, so a full path matches too, while the colour name
    // must match whole. Luna with another colour name counts as no scheme.
    if (Contains(file, u"luna.msstyles")) {
        if (color == u"normalcolor") return 1;
        if (color == u"homestead") return 2;
        if (color == u"metallic") return 3;
        return 0;
    }
    if (Contains(file, u"royale.msstyles")) return 4;
    if (Contains(file, u"aero.msstyles")) return 5;
    return 0;
}

ColorRef MixColors(ColorRef a, ColorRef b, int weight) {
    const int d = weight < 100 ? 100 : 1000;
    // Adding d / 2 rounds the division: 30 percent of 0 with 255 gives (0 + 17850 + 50) / 100 =
    // 179. With weight 165, 255 and 240 give 242975 / 1000 = 242.
    auto channel = [weight, d](int x, int y) { return (x * weight + y * (d - weight) + d / 2) / d; };
    return MakeRgb(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
                   channel(BlueOf(a), BlueOf(b)));
}

double ColorDistance(ColorRef a, ColorRef b) {
    const double r = (RedOf(a) - RedOf(b)) * 195.0 / 255.0;
    const double g = (GreenOf(a) - GreenOf(b)) * 390.0 / 255.0;
    const double bl = (BlueOf(a) - BlueOf(b)) * 65.0 / 255.0;
    return std::sqrt(r * r + g * g + bl * bl);
}

CColorManager::CColorManager(const ColorSystemState& system) {
    const bool trueColor = system.bitsPerPixel > 8;
    m_nVisualScheme = DetectVisualScheme(system);
    m_bHighContrast = system.highContrast;
    for (int i = 0; i < static_cast<int>(system.sysColors.size()); ++i)
        m_colors[i] = system.sysColors[i];
    DeriveColors(trueColor);
    SetSchemeGradients(trueColor);
}

ColorRef CColorManager::GetColor(int number) const {
    // kColorNone arrives as -1 and comes back unchanged. A colour value from 0 to 62 cannot pass
    // this way, since it is taken as a number.
    if (number < 0 || number >= kColorCount) return static_cast<ColorRef>(number);
    return m_colors[number];
}

void CColorManager::DeriveColors(bool trueColor) {
    const ColorRef window = m_colors[COLOR_NUMBER_WINDOW];
    const ColorRef highlight = m_colors[COLOR_NUMBER_HIGHLIGHT];
    const ColorRef face = m_colors[COLOR_NUMBER_BTNFACE];
    // Derived colours no popup uses keep the face colour.
    for (int i = 30; i < kColorCount; ++i)
        m_colors[i] = face;
    // These plain system colours are the final ones on a palette display; with more colours, three
    // of them are replaced by mixtures below.
    m_colors[COLOR_NUMBER_POPUP_FACE] = face;
    m_colors[COLOR_NUMBER_BUTTON_HOT] = window;
    m_colors[COLOR_NUMBER_BUTTON_BORDER] = highlight;
    m_colors[COLOR_NUMBER_BUTTON_PRESSED] = highlight;
    m_colors[COLOR_NUMBER_GRADIENT_FRAME] = m_colors[COLOR_NUMBER_BTNSHADOW];
    if (!trueColor) return;
    m_colors[COLOR_NUMBER_POPUP_FACE] = MixColors(window, face, 165);
    m_colors[COLOR_NUMBER_BUTTON_HOT] = MixColors(highlight, window, 30);
    m_colors[COLOR_NUMBER_BUTTON_PRESSED] = MixColors(highlight, window, 50);
    CorrectDerivedColors();
}

void CColorManager::CorrectDerivedColors() {
    const ColorRef face = m_colors[COLOR_NUMBER_BTNFACE];
    // A reference, so the button colours below are measured against the corrected popup face.
    // Correcting them first would compare them with a colour that may still change.
    ColorRef& popupFace = m_colors[COLOR_NUMBER_POPUP_FACE];
    const double faceLimit = ScaledThreshold(35, face);
    if (ColorDistance(popupFace, face) > faceLimit) popupFace = MoveToward(popupFace, face, faceLimit);

    const struct {
        int number;
        double threshold;
    } apart[] = {
        {COLOR_NUMBER_BUTTON_HOT, 50}, {COLOR_NUMBER_BUTTON_BORDER, 100}, {COLOR_NUMBER_BUTTON_PRESSED, 30}};
    for (const auto& a : apart) {
        const double limit = ScaledThreshold(a.threshold, popupFace);
        ColorRef& color = m_colors[a.number];
        if (ColorDistance(color, popupFace) <= limit) color = MoveAway(color, popupFace, limit);
    }
}

// Must run after DeriveColors, which would otherwise overwrite the scheme's frame colour with the
// button shadow.
void CColorManager::SetSchemeGradients(bool trueColor) {
    const ColorRef face = m_colors[COLOR_NUMBER_BTNFACE];
    const ColorRef shadow = m_colors[COLOR_NUMBER_BTNSHADOW];
    ColorRef& frame = m_colors[COLOR_NUMBER_GRADIENT_FRAME];
    switch (m_nVisualScheme) {
    case 1:
    case 4:
    case 5:
        frame = MakeRgb(0, 45, 150);
        m_grcFace.SetStandardValue(MakeRgb(158, 190, 245), MakeRgb(196, 218, 250));
        m_grcBand.SetStandardValue(MakeRgb(89, 135, 214), MakeRgb(0, 45, 150));
        break;
    case 2:
        frame = MakeRgb(96, 128, 88);
        m_grcFace.SetStandardValue(MakeRgb(217, 217, 167), MakeRgb(242, 241, 228));
        m_grcBand.SetStandardValue(MakeRgb(120, 142, 111), MakeRgb(73, 91, 67));
        break;
    case 3:
        frame = MakeRgb(124, 124, 148);
        m_grcFace.SetStandardValue(MakeRgb(215, 215, 229), MakeRgb(243, 243, 247));
        m_grcBand.SetStandardValue(MakeRgb(168, 167, 191), MakeRgb(119, 118, 151));
        break;
    default:
        frame = shadow;
        m_grcFace.SetStandardValue(face, MixColors(face, m_colors[COLOR_NUMBER_WINDOW], 215));
        m_grcBand.SetStandardValue(face, shadow);
        break;
    }
    // Comes after the switch to replace the face gradient of whichever case ran; the band gradient
    // and the frame keep that case's colours.
    if (!trueColor) m_grcFace.SetStandardValue(face);
}
