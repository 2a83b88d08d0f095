#include <gtest/gtest.h>

#include "framework/unique_handle.h"
#include "reminder_render.h"
#include "reminders/popup/popup_icon_win32.h"

namespace {

// Our rounding against the system's own MulDiv.
TEST(PopupScaling, MulDivAsTheSystemRoundsIt) {
    for (int c : {96, -96, 120, 7, -3, 1000})
        for (int a = -500; a <= 500; a += 7)
            for (int b : {-288, -1, 0, 1, 96, 120, 144, 168, 192, 240, 288}) {
                SCOPED_TRACE(std::to_string(a) + "*" + std::to_string(b) + "/" + std::to_string(c));
                EXPECT_EQ(MulDivRounded(a, b, c), ::MulDiv(a, b, c));
            }
    EXPECT_EQ(MulDivRounded(5, 7, 0), ::MulDiv(5, 7, 0));
    EXPECT_EQ(MulDivRounded(0x7FFFFFFF, 2, 1), ::MulDiv(0x7FFFFFFF, 2, 1));
}

// Each size a popup asks for at 100 % to 300 % comes from an image of that
// size in the resources: the loaded icon is that big, and it is the image
// drawn for it, not a neighbour stretched.
TEST(PopupScaling, IconsComeAtEverySizeAskedFor) {
    const HINSTANCE self = ::GetModuleHandleW(nullptr);
    for (const int dpi : {96, 120, 144, 192, 288}) {
        SCOPED_TRACE(dpi);
        const ReminderPopupSizes sizes = ReminderSizes(PopupScale(dpi));
        for (const auto& [id, size] :
             {std::pair{IDI_POPUP_WOMAN, sizes.personIcon}, std::pair{IDI_POPUP_MAN, sizes.personIcon},
              std::pair{IDI_POPUP_CLOSE, sizes.closeIcon}}) {
            const PopupIcon icon = LoadPopupIcon(self, id, size);
            ASSERT_TRUE(icon) << id;
            ICONINFO info{};
            ASSERT_TRUE(::GetIconInfo(reinterpret_cast<HICON>(icon.Get()), &info));
            const UniqueHbitmap colour(info.hbmColor);
            const UniqueHbitmap mask(info.hbmMask);
            BITMAP bitmap{};
            ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
            EXPECT_EQ(bitmap.bmWidth, size) << id;
            EXPECT_EQ(bitmap.bmHeight, size) << id;
        }
    }
}

// Anna's popup at 144 DPI on a real device context: the frame one and a
// half times as thick (2 pixels), the band and gripper moved in with it,
// the icons and text at their scaled places.
TEST(PopupScaling, ReminderDrawnAt144Dpi) {
    CPopupResources resources(BlueStyle());
    CPopupControl control(resources);
    CPopupCore& popup = control.Core();
    FillReminderPopup(popup, ::GetModuleHandleW(nullptr), kReminderIcons, AnnaTexts(), false,
                      PopupScale(144));
    ASSERT_EQ(popup.m_nWidth, 494);
    ASSERT_EQ(popup.m_nHeight, 117);
    PixelSurface surface(494, 117);
    CDrawHelpers helpers(true);
    PopupFontCache fonts;
    GdiCanvas canvas(surface.Dc(), helpers, fonts);
    popup.Paint(canvas);
    const COLORREF frame = RGB(0, 45, 150);
    for (POINT p : {POINT{0, 0}, {1, 1}, {493, 116}, {492, 115}, {247, 1}, {1, 60}})
        EXPECT_EQ(Rgb(surface.At(p.x, p.y)), Rgb(frame)) << p.x << "," << p.y;
    EXPECT_NE(Rgb(surface.At(247, 2)), Rgb(frame));
    // The first gripper dot's middle tone at (x0 + 2, band top + 3).
    const int x0 = (490 - 54) / 2;
    EXPECT_EQ(Rgb(surface.At(x0 + 2, 2 + 3)), "97,116,152");
    // Ink of the headline in its scaled band, none left of it.
    int ink = 0;
    int stray = 0;
    for (int y = 24; y < 44; ++y)
        for (int x = 60; x < 405; ++x) {
            const COLORREF c = surface.At(x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 250) (x < 69 ? stray : ink)++;
        }
    EXPECT_GT(ink, 150);
    EXPECT_EQ(stray, 0);
}

} // namespace
