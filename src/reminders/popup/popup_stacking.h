#pragma once
#include <vector>

#include "geometry/rect.h"

// Moves `candidate` up past every rectangle it overlaps, pass after pass,
// until a pass moves it no more. Its left and right edges stay.
Rect StackAbove(Rect candidate, const std::vector<Rect>& occupied);
