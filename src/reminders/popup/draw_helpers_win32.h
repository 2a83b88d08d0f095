#pragma once
#include <windows.h>

#include "framework/unique_handle.h"

// The program's drawing operations on device contexts, with GradientFill
// of msimg32.dll looked up once, when the object is made.
class CDrawHelpers {
  public:
    // With usePlatformGradient false, gradients are always drawn by hand.
    explicit CDrawHelpers(bool usePlatformGradient = true);

    // From `from` at the left (horizontal) or top to `to`.
    void GradientFill(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool horizontal) const;
    // Leaves the DC's background colour set to `color`.
    static void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);

  private:
    using GradientFillFn = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

    UniqueHmodule m_hMsimg32;
    GradientFillFn m_pfnGradientFill = nullptr;
};

// Looks up an entry point; null when the module or the entry is missing.
template <class Fn> Fn LookUpProc(HMODULE module, const char* name) {
    if (!module) return nullptr;
    // Through a plain function pointer type: casting GetProcAddress's result
    // straight to another signature draws a warning.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}
