#pragma once
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "reminders/popup/color_manager.h"
#include "reminders/popup/paint_manager.h"
#include "reminders/popup/popup_resources_win32.h"

// Runs the message loop until `done` holds or `timeoutMs` passed; returns
// whether it holds.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() > deadline) return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// The system's colours as the blue visual style has them, for pixels that do
// not depend on the machine's look.
inline ColorSystemState BlueStyle() {
    ColorSystemState s = ReadColorSystemState();
    s.themeActive = true;
    s.bitsPerPixel = 32;
    s.themeFileName = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    s.themeColorName = u"NormalColor";
    return s;
}

// A 32-bit top-down bitmap in a memory DC.
class PixelSurface {
  public:
    PixelSurface(int width, int height)
        : m_nWidth(width), m_nHeight(height), m_hDC(::CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_hBitmap =
            ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        RECT all{0, 0, width, height};
        ::SetBkColor(m_hDC, RGB(255, 0, 255));
        ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    }
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;
    ~PixelSurface() {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    HDC Dc() const { return m_hDC; }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        const DWORD bgra = m_pBits[y * m_nWidth + x];
        return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

  private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

inline bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
