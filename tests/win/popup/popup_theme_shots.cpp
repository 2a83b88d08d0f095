// Writes a picture of the reminder popup for every painter and colour style
// into a folder, for a person to look at: <theme>-<style>-<pointer>.bmp.
// Usage: popup_theme_shots.exe FOLDER
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reminder_render.h"

namespace {

// A 32-bit bottom-up BMP file of the surface.
bool WriteBmp(const std::wstring& path, const PixelSurface& s) {
    // A positive biHeight means the bottom row comes first, so the rows are read from the last up
    // to 0. At 32 bits a pixel, rows need no padding.
    const int width = s.Width(), height = s.Height();
    std::vector<DWORD> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = s.At(x, y);
            // COLORREF keeps red in its low byte while the file wants blue there, so the channels
            // are swapped: RGB(0,45,150) becomes 0x002D96.
            pixels.push_back((static_cast<DWORD>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(DWORD));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // The pixels follow the two headers directly, at 14 + 40 = 54. A 329 by 78 surface has 102648
    // bytes of them, which makes bfSize 102702.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;

    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return false;
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                         std::fwrite(&info, sizeof info, 1, out) == 1 &&
                         std::fwrite(pixels.data(), bytes, 1, out) == 1;
    // Closing comes first in the test so that the file is closed even after a failed write.
    // Buffered data may fail to reach the disk only now, so a failed close counts as a failure
    // too.
    return std::fclose(out) == 0 && written;
}

} // namespace

// Paints 5 themes by 4 styles by 3 pointer places, 60 pictures in all. Returns 2 for a wrong call,
// 1 if a picture could not be written and 0 otherwise.
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fwprintf(stderr, L"usage: popup_theme_shots FOLDER\n");
        return 2;
    }
    // The folder has to exist already: nothing here creates it, and without it no file can be
    // opened.
    const std::wstring folder = argv[1];
    const struct {
        const wchar_t* name;
        int number;
    } themes[] = {{L"0-classic", ThemeClassic},
                  {L"1-flat", ThemeFlat},
                  {L"2-gradient", ThemeGradient},
                  {L"3-soft", ThemeSoft},
                  {L"4-plain", 4}};
    const struct {
        const wchar_t* name;
        ColorSystemState colours;
    } styles[] = {{L"nostyle", NoStyle()},
                  {L"blue", LunaStyle(u"NormalColor")},
                  {L"olive", LunaStyle(u"HomeStead")},
                  {L"silver", LunaStyle(u"Metallic")}};
    const struct {
        const wchar_t* name;
        ReminderRender::Hot hot;
    } pointers[] = {{L"rest", ReminderRender::Hot::None},
                    {L"hotclose", ReminderRender::Hot::Close},
                    {L"hotlink", ReminderRender::Hot::Link}};
    int failures = 0;
    for (const auto& theme : themes)
        for (const auto& style : styles)
            for (const auto& pointer : pointers) {
                // A new render for each picture keeps the hot item of one from showing in the
                // next.
                ReminderRender render(style.colours, theme.number);
                const std::wstring path =
                    folder + L"\\" + theme.name + L"-" + style.name + L"-" + pointer.name + L".bmp";
                // A failed picture is reported and counted, and the rest are still tried.
                if (!WriteBmp(path, render.Paint(pointer.hot))) {
                    std::fwprintf(stderr, L"cannot write %ls\n", path.c_str());
                    ++failures;
                }
            }
    return failures ? 1 : 0;
}
