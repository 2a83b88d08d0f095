/*
 * Converts between the popup's font description and Windows' LOGFONTW, both ways.
 */
#pragma once
#include <windows.h>

#include "reminders/popup/popup_canvas.h"

LOGFONTW ToLogFont(const PopupFont& font);
PopupFont FromLogFont(const LOGFONTW& font);
