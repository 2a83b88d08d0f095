/*
 * Joins two animation settings into one answer, keeping no state.
 */
#include "tray/tray_motion.h"

bool TrayTripAnimated(bool minimizeAnimation, bool clientAreaAnimation) {
    return minimizeAnimation && clientAreaAnimation;
}
