#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/resource.h"
#include "framework/unique_handle.h"
#include "tray/tray_image_win32.h"
#include "tray_test_ids.h"
#include "win/support/win_test_util.h"

// The image the notification icon is given at each display scaling, checked
// against the program's icon file read byte by byte, not through the system.
namespace {

// One image of an icon file: its size and its pixels as BGRA, top row first.
struct FileImage {
    int size = 0;
    std::vector<uint32_t> pixels;
};

uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The 32-bit images of the .ico file among this test's resources: a
// directory of entries, each a BITMAPINFOHEADER (height doubled for the
// mask), then the colour rows from the bottom up.
std::vector<FileImage> ProgramIconFile() {
    const HMODULE self = ::GetModuleHandleW(nullptr);
    const HRSRC found = ::FindResourceW(self, MAKEINTRESOURCEW(IDR_TEST_ICON_FILE), RT_RCDATA);
    const HGLOBAL loaded = found ? ::LoadResource(self, found) : nullptr;
    const auto* bytes = static_cast<const unsigned char*>(loaded ? ::LockResource(loaded) : nullptr);
    std::vector<FileImage> images;
    if (!bytes) return images;
    const int count = bytes[4] | bytes[5] << 8;
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = bytes + 6 + 16 * i;
        const unsigned char* dib = bytes + Le32(entry + 12);
        const int width = static_cast<int>(Le32(dib + 4));
        const int bits = dib[14] | dib[15] << 8;
        if (bits != 32) continue;
        FileImage image;
        image.size = width;
        const unsigned char* rows = dib + Le32(dib);
        for (int y = width - 1; y >= 0; --y)
            for (int x = 0; x < width; ++x)
                image.pixels.push_back(Le32(rows + 4 * (y * width + x)));
        images.push_back(std::move(image));
    }
    return images;
}

// The colour pixels of an icon as BGRA, top row first; its width in `size`.
std::vector<uint32_t> IconPixels(HICON icon, int& size) {
    size = 0;
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) return {};
    const UniqueHbitmap colour(info.hbmColor);
    const UniqueHbitmap mask(info.hbmMask);
    BITMAP bitmap{};
    if (!info.hbmColor || !::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) return {};
    size = bitmap.bmWidth;
    EXPECT_EQ(bitmap.bmWidth, bitmap.bmHeight);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    const HDC screen = ::GetDC(nullptr);
    const int rows =
        ::GetDIBits(screen, info.hbmColor, 0, bitmap.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != bitmap.bmHeight) return {};
    return pixels;
}

// The icon is the file's own image of `size` pixels, pixel for pixel.
void ExpectFileImage(HICON icon, int size) {
    static const std::vector<FileImage> file = ProgramIconFile();
    ASSERT_FALSE(file.empty()) << "the icon file among the test's resources";
    int iconSize = 0;
    const std::vector<uint32_t> pixels = IconPixels(icon, iconSize);
    ASSERT_EQ(iconSize, size);
    for (const FileImage& image : file)
        if (image.size == size) {
            EXPECT_TRUE(pixels == image.pixels) << "the image drawn for " << size << " pixels";
            return;
        }
    ADD_FAILURE() << "the file has no image of " << size << " pixels";
}

class TrayImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(WaitForTrayIcons(0)) << "an icon of an earlier test is still shown";
        ASSERT_TRUE(m_target.Create(L"target", {300, 200, 700, 500}));
        PumpPending();
    }
    void TearDown() override { m_target.DestroyWindow(); }

    bool Create(CTrayIcon& tray, HICON icon) {
        return tray.CreateTrayIcon(&m_target, ::GetModuleHandleW(nullptr), icon, IDR_TRAY_MENU);
    }

    const HINSTANCE m_module = ::GetModuleHandleW(nullptr);
    CRecordingWnd m_target;
};

// The small-icon size of 100, 125, 150 and 200 % display scaling, and the
// icon handed to the shell is the file's image of that size.
TEST_F(TrayImageTest, TheShellGetsTheImageOfTheSmallIconSizeOfTheDpi) {
    const struct { int dpi, size; } rows[] = {{96, 16}, {120, 20}, {144, 24}, {192, 32}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dpi);
        EXPECT_EQ(TrayImageSize(row.dpi), row.size);
        CTrayImage image;
        ASSERT_TRUE(image.Follow(m_module, IDR_MAINFRAME, row.dpi, nullptr));
        EXPECT_EQ(image.Size(), row.size);
        CTrayIcon tray;
        ASSERT_TRUE(Create(tray, image.Get()));
        EXPECT_TRUE(WaitForTrayIcons(1));
        ExpectFileImage(tray.GetNotifyIconData().hIcon, row.size);
    }
    EXPECT_TRUE(WaitForTrayIcons(0));
}

// While the icon shows, a change of DPI hands the shell the image of the
// new size, and the same size again changes nothing.
TEST_F(TrayImageTest, AChangeOfDpiChangesTheShownImage) {
    CTrayImage image;
    ASSERT_TRUE(image.Follow(m_module, IDR_MAINFRAME, 96, nullptr));
    CTrayIcon tray;
    ASSERT_TRUE(Create(tray, image.Get()));
    ASSERT_TRUE(WaitForTrayIcons(1));
    const HICON first = tray.GetNotifyIconData().hIcon;
    EXPECT_FALSE(image.Follow(m_module, IDR_MAINFRAME, 96, &tray));
    EXPECT_EQ(tray.GetNotifyIconData().hIcon, first);

    const struct { int dpi, size; } changes[] = {{144, 24}, {192, 32}, {96, 16}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.dpi);
        ASSERT_TRUE(image.Follow(m_module, IDR_MAINFRAME, change.dpi, &tray));
        EXPECT_EQ(tray.GetNotifyIconData().hIcon, image.Get());
        ExpectFileImage(tray.GetNotifyIconData().hIcon, change.size);
        EXPECT_FALSE(tray.GetState().m_bHidden);
        EXPECT_TRUE(WaitForTrayIcons(1));
    }
}

} // namespace
