#pragma once
#include <windows.h>

// BeginPaint/EndPaint for one WM_PAINT, paired with its own window.
class CPaintDC {
  public:
    explicit CPaintDC(HWND hwnd) : m_hWnd(hwnd), m_hDC(::BeginPaint(hwnd, &m_ps)) {}
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    ~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }

    HDC GetSafeHdc() const { return m_hDC; }

  private:
    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
    HDC m_hDC;
};

// GetDC/ReleaseDC for a window's client area, paired with its own window.
class CClientDC {
  public:
    explicit CClientDC(HWND hwnd) : m_hWnd(hwnd), m_hDC(::GetDC(hwnd)) {}
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;
    ~CClientDC() {
        if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
    }

    HDC GetSafeHdc() const { return m_hDC; }

  private:
    HWND m_hWnd;
    HDC m_hDC;
};

// Selects a GDI object into a DC and puts the previous one back when it
// ends. A null object selects nothing, so the DC keeps what it has.
class CSelectObject {
  public:
    CSelectObject(HDC dc, HGDIOBJ object) : m_hDC(dc), m_hOld(object ? ::SelectObject(dc, object) : nullptr) {
        if (m_hOld == HGDI_ERROR) m_hOld = nullptr;
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
    ~CSelectObject() {
        if (m_hOld) ::SelectObject(m_hDC, m_hOld);
    }

    bool Selected() const { return m_hOld != nullptr; }

  private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
