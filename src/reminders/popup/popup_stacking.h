#pragma once
#include <cstdint>
#include <vector>

#include "geometry/rect.h"

// Moves `candidate` up past every rectangle it overlaps, pass after pass,
// until a pass moves it no more. Its left and right edges stay.
Rect StackAbove(Rect candidate, const std::vector<Rect>& occupied);

// A popup's width and height.
struct PopupSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Where popups standing above one corner go when each takes a new size
// (`sizes`, in the order of `standing`, where one without a size keeps
// its own; a change of DPI) and the corner moves to `to` (the work area
// changed): each popup's distance above the corner grows or shrinks with
// its height and its distance from the corner's side with its width, so
// that a column one height apart stays one new height apart, a gap of one
// place a gap of one place, and a popup whose size stays keeps its place
// relative to the corner. Taken from the bottom up, one that would overlap
// another placed before it (a popup's size may differ from theirs) moves up
// past it. The result is in the order of `standing`.
std::vector<Rect> RescaleColumn(const std::vector<Rect>& standing, const std::vector<PopupSize>& sizes,
                                Point from, Point to);
