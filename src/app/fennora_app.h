#pragma once
#include <windows.h>

#include "framework/win_app.h"

// The program: runs the main dialog once, modally, and ends with it.
class CFennoraApp : public CWinApp {
  public:
    ~CFennoraApp() override = default;

  protected:
    BOOL InitInstance() override;
};
