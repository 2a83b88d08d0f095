#pragma once

// Whether the user lets Windows animate inside windows (the setting
// "Show animations in Windows", SPI_GETCLIENTAREAANIMATION). Systems older
// than Vista do not know the setting: there it counts as on.
bool ClientAreaAnimationOn();
