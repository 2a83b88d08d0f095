#pragma once

// Whether the window's trip into the tray and back is drawn: only while
// both the minimise animation and the animations inside windows are on.
bool TrayTripAnimated(bool minimizeAnimation, bool clientAreaAnimation);
