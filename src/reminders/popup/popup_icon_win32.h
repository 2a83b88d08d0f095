#pragma once
#include <windows.h>

#include "reminders/popup/image_manager.h"

// Takes ownership of an icon of the given pixel size; DestroyIcon frees it.
PopupIcon AdoptIcon(HICON icon, int width, int height);

// An icon resource of `module` loaded at size x size pixels in its default
// colours; an empty icon when it cannot be loaded.
PopupIcon LoadPopupIcon(HINSTANCE module, int id, int size);
