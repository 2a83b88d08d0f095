#pragma once
#include <windows.h>

#include <optional>

#include "framework/paint_dc.h"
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
    HDC GetSafeHdc() const { return m_bitmapSelected ? m_hDC.get() : m_hWindowDC; }

  private:
    HDC m_hWindowDC;
    RECT m_rect;
    UniqueHdc m_hDC;
    UniqueHbitmap m_hBitmap;
    // Declared last: the bitmap leaves the DC before either is freed.
    std::optional<CSelectObject> m_bitmapSelected;
};
