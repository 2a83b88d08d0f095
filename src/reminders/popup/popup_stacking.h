#pragma once
#include <vector>

#include "geometry/rect.h"

// Moves `candidate` up past every rectangle it overlaps, pass after pass,
// until a pass moves it no more. Its left and right edges stay.
Rect StackAbove(Rect candidate, const std::vector<Rect>& occupied);

// Where popups standing above one corner go when that corner moves to
// `to` (the work area changed): each keeps its place relative to the
// corner, taken in the order they stand from the bottom up, and is moved up
// past any placed before it that it would overlap (a popup's size may
// differ from theirs). The result is in the order of `standing`.
std::vector<Rect> MoveColumn(const std::vector<Rect>& standing, Point from, Point to);
