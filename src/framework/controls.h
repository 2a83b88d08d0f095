#pragma once
#include <windows.h>

#include "framework/wnd.h"

// A static text control.
class CStatic : public CWnd {};
