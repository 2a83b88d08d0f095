/*
 * Scales a copy of the font, so the caller's stays as it was.
 */
#include "reminders/popup/popup_metrics.h"

PopupFont ScaleFont(PopupFont font, int fromDpi, const PopupScale& scale) {
    font.height = scale.FromDpi(font.height, fromDpi);
    font.width = scale.FromDpi(font.width, fromDpi);
    return font;
}
