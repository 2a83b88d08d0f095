#pragma once
#include "reminders/popup/paint_manager_color.h"
#include "reminders/popup/popup_canvas.h"

// The drawing operations shared by the painters.

// Linear two-colour gradient; a single colour on a palette display or when
// both ends are equal; nothing for an empty rectangle.
void FillGradient(PopupCanvas& dc, const Rect& rect, ColorRef from, ColorRef to, bool horizontal);

// From the light to the dark colour; a factor other than 0.5 puts a mix of
// the two at the middle.
void FillGradient(PopupCanvas& dc, const Rect& rect, const CPaintManagerColorGradient& colors,
                  bool horizontal);

// One-pixel frame: top row and left column (each without its last pixel) in
// `topLeft`, right column and bottom row in full in `bottomRight`.
void DrawFrame3d(PopupCanvas& dc, const Rect& rect, ColorRef topLeft, ColorRef bottomRight);

// Colour of line `index` of `count` in a gradient drawn by hand, as the
// platform's GradientFill interpolates.
ColorRef GradientColorAt(ColorRef from, ColorRef to, int index, int count);
