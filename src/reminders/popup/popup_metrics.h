#pragma once
#include "geometry/dpi_scale.h"
#include "geometry/rect.h"
#include "reminders/popup/popup_canvas.h"

// Scales 96-DPI sizes to one DPI.
class PopupScale {
  public:
    // A DPI below 1 counts as 96.
    explicit PopupScale(int dpi = kBaseDpi) : m_nDpi(dpi > 0 ? dpi : kBaseDpi) {}

    int Dpi() const { return m_nDpi; }
    bool IsBase() const { return m_nDpi == kBaseDpi; }
    // MulDiv(size, dpi, 96).
    int Px(int size96) const { return ScaleFrom96(size96, m_nDpi); }
    // Each edge scaled on its own, as a 96-DPI layout scales.
    Rect Px(const Rect& rect96) const {
        return {Px(rect96.left), Px(rect96.top), Px(rect96.right), Px(rect96.bottom)};
    }
    // A size given at `fromDpi` (a font measured at the system DPI) brought
    // to this DPI.
    int FromDpi(int size, int fromDpi) const {
        return fromDpi > 0 && fromDpi != m_nDpi ? MulDivRounded(size, m_nDpi, fromDpi) : size;
    }

    bool operator==(const PopupScale& o) const { return m_nDpi == o.m_nDpi; }
    bool operator!=(const PopupScale& o) const { return !(*this == o); }

  private:
    int m_nDpi;
};

// The font described at `fromDpi` as it is at the scale's DPI: its height
// and width scaled, nothing else changed.
PopupFont ScaleFont(PopupFont font, int fromDpi, const PopupScale& scale);
