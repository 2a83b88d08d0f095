#pragma once
#include <windows.h>

#include "reminders/popup/image_manager.h"

// An icon resource of `module` at size x size pixels in its default colours,
// shared by all who load it and kept by the system as long as the module is
// loaded; an empty icon when it cannot be loaded.
PopupIcon LoadPopupIcon(HINSTANCE module, int id, int size);
