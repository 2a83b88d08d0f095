#include "framework/motion_setting_win32.h"

#include <windows.h>

bool ClientAreaAnimationOn() {
    BOOL on = TRUE;
    // A system without the setting refuses the query and keeps the default.
    if (!::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &on, 0)) return true;
    return on != FALSE;
}
