#pragma once
#include "reminders/popup/popup_core.h"

// How a popup comes and goes when the user has asked Windows for animations
// or not: without them it appears at once at its final opacity (and goes at
// once), whatever animation it was given.
PopupAnimation AnimationFor(PopupAnimation wanted, bool animationsOn);
