/*
 * Picks the wanted animation, or AnimateNone where animations are off.
 */
#include "reminders/popup/popup_motion.h"

PopupAnimation AnimationFor(PopupAnimation wanted, bool animationsOn) {
    return animationsOn ? wanted : AnimateNone;
}
