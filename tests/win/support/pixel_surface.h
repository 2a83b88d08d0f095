#pragma once
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/paint_dc.h"
#include "framework/unique_handle.h"

// A 32-bit top-down bitmap in a memory DC, to draw on or to copy a window's
// pixels into, and to read back pixel by pixel.
class PixelSurface {
  public:
    // Filled with magenta, which nothing of ours draws.
    PixelSurface(int width, int height)
        : m_nWidth(width), m_nHeight(height), m_hDC(::CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_hBitmap.reset(::CreateDIBSection(m_hDC.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_pBits = static_cast<const DWORD*>(bits);
        m_selected.emplace(m_hDC.get(), m_hBitmap.get());
        RECT all{0, 0, width, height};
        ::SetBkColor(m_hDC.get(), RGB(255, 0, 255));
        ::ExtTextOutW(m_hDC.get(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    }
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    // What a window's client area shows. Read from the window itself: wine
    // hands its drawing to the X server only later.
    explicit PixelSurface(HWND window) : PixelSurface(ClientSize(window).cx, ClientSize(window).cy) {
        const CClientDC source(window);
        ::BitBlt(Dc(), 0, 0, m_nWidth, m_nHeight, source.GetSafeHdc(), 0, 0, SRCCOPY);
    }

    HDC Dc() const { return m_hDC.get(); }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        const DWORD bgra = m_pBits[y * m_nWidth + x];
        return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
    }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

  private:
    static SIZE ClientSize(HWND window) {
        RECT rc{};
        ::GetClientRect(window, &rc);
        return {rc.right, rc.bottom};
    }

    int m_nWidth;
    int m_nHeight;
    UniqueHdc m_hDC;
    UniqueHbitmap m_hBitmap;
    std::optional<CSelectObject> m_selected; // the bitmap leaves the DC before either is freed
    const DWORD* m_pBits = nullptr;
};

inline bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// "r,g,b", for messages.
inline std::string Rgb(COLORREF c) {
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c));
}
