#pragma once
#include <windows.h>

#include "framework/unique_handle.h"

// An off-screen surface for one paint: drawn on, then copied to the window
// DC in one step when it ends, so that animation steps do not flicker.
class CBufferDC {
  public:
    // The bitmap is as wide as rect's right edge and as high as its bottom
    // edge; the part inside rect is copied back to the same place.
    CBufferDC(HDC windowDC, const RECT& rect);
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;
    ~CBufferDC();

    // The surface to draw on: the window DC itself when no buffer could be
    // made, so the paint still happens, only unbuffered.
    HDC GetSafeHdc() const { return m_hOldBitmap ? m_hDC.get() : m_hWindowDC; }

  private:
    HDC m_hWindowDC;
    RECT m_rect;
    UniqueHdc m_hDC;
    UniqueHbitmap m_hBitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
};

// Selects a font into a DC and puts the previous one back when it ends.
class CFontDC {
  public:
    CFontDC(HDC dc, HFONT font) : m_hDC(dc), m_hOldFont(font ? ::SelectObject(dc, font) : nullptr) {}
    CFontDC(const CFontDC&) = delete;
    CFontDC& operator=(const CFontDC&) = delete;
    ~CFontDC() {
        if (m_hOldFont && m_hOldFont != HGDI_ERROR) ::SelectObject(m_hDC, m_hOldFont);
    }

  private:
    HDC m_hDC;
    HGDIOBJ m_hOldFont;
};
