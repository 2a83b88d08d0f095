/*
 * Checks the colour arithmetic, the choice of a visual scheme and the colours that CColorManager
 * derives from them. Each test starts from a ColorSystemState describing a classic or Luna
 * desktop, changes the fields it is about and builds a manager from it. Most expected colours are
 * literals; the last test instead measures distances between the derived colours, over palettes in
 * which simple mixing would make them coincide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "popup_fakes.h"
#include "recording_canvas.h"
#include "reminders/popup/color_manager.h"

namespace {

TEST(MixColors, PercentBelowOneHundredPerMilleFromThere) {
    const ColorRef white = MakeRgb(255, 255, 255);
    struct Row {
        ColorRef a, b;
        // The share of the first colour, whose unit changes at 100: 99 means 99 percent, but 100
        // means 10 percent.
        int weight;
        ColorRef expected;
    } rows[] = {
        {white, 0, 30, MakeRgb(77, 77, 77)},                       // 76.5 rounds up
        {white, 0, 99, MakeRgb(252, 252, 252)},                    // still percent
        {white, 0, 100, MakeRgb(26, 26, 26)},                      // per mille from 100
        {white, 0, 165, MakeRgb(42, 42, 42)},                      //
        {white, 0, 215, MakeRgb(55, 55, 55)},                      //
        {MakeRgb(10, 36, 106), white, 50, MakeRgb(133, 146, 181)}, // channels apart
        {MakeRgb(1, 2, 3), MakeRgb(1, 2, 3), 165, MakeRgb(1, 2, 3)},
    };
    // Each channel is mixed and rounded by itself. In the 50 percent row red is (10 + 255) / 2 =
    // 132.5 and becomes 133, while blue is (106 + 255) / 2 = 180.5 and becomes 181.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << Hex(row.a) << " " << Hex(row.b) << " " << row.weight);
        EXPECT_EQ(Hex(MixColors(row.a, row.b, row.weight)), Hex(row.expected));
    }
}

TEST(MixColors, AgreesWithRoundedRealArithmetic) {
    // The fixed seed makes every run test the same 2000 triples, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i) {
        // Weights run from 0 to 999 and so cover both units; 1000 itself is not drawn.
        const int weight = static_cast<int>(random() % 1000);
        const int d = weight < 100 ? 100 : 1000;
        const int a = static_cast<int>(random() % 256), b = static_cast<int>(random() % 256);
        const double exact = (a * static_cast<double>(weight) + b * static_cast<double>(d - weight)) / d;
        // Halves go up, as in 76.5 to 77. A value ending in exactly one half has an exact double,
        // so the reference does not waver there.
        const int expected = static_cast<int>(std::floor(exact + 0.5));
        EXPECT_EQ(RedOf(MixColors(MakeRgb(a, 0, 0), MakeRgb(b, 0, 0), weight)), expected)
            << a << " " << b << " " << weight;
    }
}

TEST(VisualScheme, FromTheStylesFileAndColourName) {
    auto themed = [](std::u16string file, std::u16string color) {
        ColorSystemState s = ClassicSystem();
        s.themeActive = true;
        s.themeFileName = file;
        s.themeColorName = color;
        return s;
    };
    // This state and the palette one carry names that would otherwise give scheme 1, so only the
    // one field changed afterwards can bring the result to 0.
    ColorSystemState inactive = themed(u"luna.msstyles", u"NormalColor");
    inactive.themeActive = false;
    ColorSystemState palette = themed(u"luna.msstyles", u"NormalColor");
    palette.bitsPerPixel = 8;
    ColorSystemState unnamed = ClassicSystem();
    unnamed.themeActive = true;
    struct Row {
        const char* name;
        ColorSystemState system;
        int expected;
    } rows[] = {
        {"luna blue", themed(u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", u"NormalColor"), 1},
        {"luna olive", themed(u"c:\\luna.msstyles", u"HomeStead"), 2},
        {"luna silver", themed(u"C:\\LUNA.MSSTYLES", u"Metallic"), 3},
        {"luna, other colour", themed(u"Luna.msstyles", u"Zune"), 0},
        {"royale", themed(u"C:\\Themes\\Royale.msstyles", u"NormalColor"), 4},
        {"aero", themed(u"C:\\Windows\\resources\\themes\\Aero\\Aero.msstyles", u"NormalColor"), 5},
        {"another style", themed(u"C:\\Themes\\Embedded.msstyles", u"NormalColor"), 0},
        {"styles off", inactive, 0},
        {"palette display", palette, 0},
        {"name unreadable", unnamed, 0},
    };
    // The directory and the case of the file name make no difference. For Luna the colour name
    // then picks 1, 2 or 3, and a colour it does not know gives 0 instead of falling back to blue.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DetectVisualScheme(row.system), row.expected);
        // The manager has to store the same number that the free function finds.
        EXPECT_EQ(CColorManager(row.system).m_nVisualScheme, row.expected);
    }
}

TEST(ColorManager, SchemeColoursAndGradients) {
    ColorSystemState royale = LunaSystem(u"NormalColor");
    // Only the file name differs from the blue state, yet Royale and Aero, with scheme numbers of
    // their own, must end up with the blue colours.
    royale.themeFileName = u"Royale.msstyles";
    ColorSystemState aero = LunaSystem(u"NormalColor");
    aero.themeFileName = u"Aero.msstyles";
    struct Row {
        const char* name;
        ColorSystemState system;
        ColorRef frame, faceLight, faceDark, bandLight, bandDark;
    } rows[] = {
        {"blue", LunaSystem(u"NormalColor"), MakeRgb(0, 45, 150), MakeRgb(158, 190, 245),
         MakeRgb(196, 218, 250), MakeRgb(89, 135, 214), MakeRgb(0, 45, 150)},
        {"royale", royale, MakeRgb(0, 45, 150), MakeRgb(158, 190, 245), MakeRgb(196, 218, 250),
         MakeRgb(89, 135, 214), MakeRgb(0, 45, 150)},
        {"aero", aero, MakeRgb(0, 45, 150), MakeRgb(158, 190, 245), MakeRgb(196, 218, 250),
         MakeRgb(89, 135, 214), MakeRgb(0, 45, 150)},
        {"olive", LunaSystem(u"HomeStead"), MakeRgb(96, 128, 88), MakeRgb(217, 217, 167),
         MakeRgb(242, 241, 228), MakeRgb(120, 142, 111), MakeRgb(73, 91, 67)},
        {"silver", LunaSystem(u"Metallic"), MakeRgb(124, 124, 148), MakeRgb(215, 215, 229),
         MakeRgb(243, 243, 247), MakeRgb(168, 167, 191), MakeRgb(119, 118, 151)},
        // Button face and shadow; the face's other end is 215 per mille of
        // the face and the rest white.
        {"no visual style", ClassicSystem(), MakeRgb(128, 128, 128), MakeRgb(212, 208, 200),
         MakeRgb(246, 245, 243), MakeRgb(212, 208, 200), MakeRgb(128, 128, 128)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CColorManager colors(row.system);
        EXPECT_EQ(Hex(colors.GetColor(54)), Hex(row.frame));
        EXPECT_EQ(Hex(colors.m_grcFace.Light()), Hex(row.faceLight));
        EXPECT_EQ(Hex(colors.m_grcFace.Dark()), Hex(row.faceDark));
        EXPECT_EQ(Hex(colors.m_grcBand.Light()), Hex(row.bandLight));
        EXPECT_EQ(Hex(colors.m_grcBand.Dark()), Hex(row.bandDark));
        // At 0.5 a gradient record is drawn as one run between its two ends. The value is exact in
        // binary, so plain equality works for the float.
        EXPECT_EQ(colors.m_grcFace.m_fGradientFactor, 0.5f);
        EXPECT_EQ(colors.m_grcBand.m_fGradientFactor, 0.5f);
    }
}

TEST(ColorManager, DerivedColoursOfTheClassicLook) {
    const CColorManager colors(ClassicSystem());
    // Red is (255 * 165 + 212 * 835) / 1000 = 219.095, so 219.
    EXPECT_EQ(Hex(colors.GetColor(30)), Hex(MakeRgb(219, 216, 209))); // 165 per mille window, rest face
    // Red is (10 * 30 + 255 * 70) / 100 = 181.5, so 182.
    EXPECT_EQ(Hex(colors.GetColor(31)), Hex(MakeRgb(182, 189, 210))); // 30 % highlight, rest window
    EXPECT_EQ(Hex(colors.GetColor(32)), Hex(MakeRgb(10, 36, 106)));   // the highlight
    EXPECT_EQ(Hex(colors.GetColor(33)), Hex(MakeRgb(133, 146, 181))); // 50 % highlight
    EXPECT_EQ(Hex(colors.GetColor(15)), Hex(MakeRgb(212, 208, 200)));
    // A number that is not one of the colour indices comes back unchanged, so one call takes an
    // index or a ready colour.
    EXPECT_EQ(colors.GetColor(63), 63u);
    EXPECT_EQ(colors.GetColor(0x00FF00), 0x00FF00u);
}

TEST(ColorManager, PaletteDisplayUsesPlainColours) {
    ColorSystemState s = LunaSystem(u"NormalColor");
    s.bitsPerPixel = 8;
    const CColorManager colors(s);
    // The depth outweighs the Luna style that is still active in this state.
    EXPECT_EQ(colors.m_nVisualScheme, 0);
    // Nothing is mixed here: each derived colour equals a system colour, namely the face, the
    // window or the highlight.
    EXPECT_EQ(colors.GetColor(30), colors.GetColor(15));
    EXPECT_EQ(colors.GetColor(31), colors.GetColor(5));
    EXPECT_EQ(colors.GetColor(32), colors.GetColor(13));
    EXPECT_EQ(colors.GetColor(33), colors.GetColor(13));
    // With equal ends the gradient becomes a flat face.
    EXPECT_EQ(colors.m_grcFace.Light(), colors.GetColor(15));
    EXPECT_EQ(colors.m_grcFace.Dark(), colors.GetColor(15));
}

// The eye-weighted distance, written out again.
double Distance(ColorRef a, ColorRef b) {
    // The weights 195, 390 and 65 stand as 3 to 6 to 1, so a change in green counts most. Black to
    // white comes to about 441.
    const double r = (RedOf(a) - RedOf(b)) / 255.0 * 195, g = (GreenOf(a) - GreenOf(b)) / 255.0 * 390,
                 bl = (BlueOf(a) - BlueOf(b)) / 255.0 * 65;
    return std::sqrt(r * r + g * g + bl * bl);
}
double Limit(double threshold, ColorRef reference) {
    // The threshold doubles for a black reference and falls to its plain value once the reference
    // is 220 or more from black. For a threshold of 50 that is 100 against black, about 75 against
    // grey 64 and 50 against white.
    return threshold * (2 - std::min(Distance(reference, 0), 220.0) / 220);
}

TEST(ColorManager, HotAndPressedFacesStayDistinguishableFromThePopupFace) {
    auto palette = [](ColorRef window, ColorRef face, ColorRef highlight) {
        ColorSystemState s = ClassicSystem();
        s.sysColors[5] = window;
        s.sysColors[15] = face;
        s.sysColors[13] = highlight;
        return s;
    };
    // With window, face and highlight equal, every mix of them is that same colour at distance 0.
    // These palettes pass only if the manager moves the colours apart afterwards.
    const ColorRef white = MakeRgb(255, 255, 255), black = 0, grey = MakeRgb(128, 128, 128);
    struct Row {
        const char* name;
        ColorSystemState system;
    } rows[] = {
        {"classic", ClassicSystem()},
        {"light grey with light blue", palette(white, MakeRgb(240, 240, 240), MakeRgb(51, 153, 255))},
        {"high contrast black", palette(black, black, MakeRgb(26, 235, 255))},
        {"high contrast white", palette(white, white, black)},
        {"everything grey", palette(grey, grey, grey)},
        {"everything white", palette(white, white, white)},
        {"everything black", palette(black, black, black)},
        {"dark face, white window", palette(white, MakeRgb(64, 64, 64), MakeRgb(0, 120, 215))},
        {"highlight equal to the face", palette(white, MakeRgb(220, 220, 220), MakeRgb(220, 220, 220))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CColorManager c(row.system);
        // The popup face is itself derived, so the hot and pressed colours are measured against it
        // and not against the button face, colour 15.
        const ColorRef face = c.GetColor(30);
        // This one is an upper bound: the popup face may leave the button face only so far. The
        // small allowance absorbs floating-point error at the limit.
        EXPECT_LE(Distance(face, c.GetColor(15)), Limit(35, c.GetColor(15)) + 1e-9);
        // The lower bounds are strict, and colour 32 has to stand out most, with twice the
        // threshold of colour 31.
        EXPECT_GT(Distance(c.GetColor(31), face), Limit(50, face));
        EXPECT_GT(Distance(c.GetColor(32), face), Limit(100, face));
        EXPECT_GT(Distance(c.GetColor(33), face), Limit(30, face));
    }
}

} // namespace
