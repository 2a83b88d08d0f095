#pragma once
#include <windows.h>

#include "geometry/rect.h"

// The same rectangle on either side of the Win32 line.
inline RECT ToRECT(const Rect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}
inline Rect ToRect(const RECT& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}
