/*
 * Wraps one paint: the constructor prepares a memory bitmap, and the destructor copies it to the
 * window.
 */
#include "reminders/popup/buffer_dc_win32.h"

CBufferDC::CBufferDC(HDC windowDC, const RECT& rect)
    : m_hWindowDC(windowDC), m_rect(rect), m_hDC(::CreateCompatibleDC(windowDC)) {
    if (!m_hDC || rect.right <= 0 || rect.bottom <= 0) return;
    m_hBitmap.reset(::CreateCompatibleBitmap(windowDC, rect.right, rect.bottom));
    if (!m_hBitmap) return;
    m_bitmapSelected.emplace(m_hDC.get(), m_hBitmap.get());
    // An engaged m_bitmapSelected is the sign of a usable buffer for GetSafeHdc and the
    // destructor, so a failed selection must clear it.
    if (!m_bitmapSelected->Selected()) m_bitmapSelected.reset();
}

CBufferDC::~CBufferDC() {
    if (!m_bitmapSelected) return;
    ::BitBlt(m_hWindowDC, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
             m_hDC.get(), m_rect.left, m_rect.top, SRCCOPY);
}
