#pragma once
#include <windows.h>

#include "framework/win_app.h"

// The program: runs the main dialog once, modally, and ends with it.
class CFennoraApp : public CWinApp {
  public:
    ~CFennoraApp() override = default;

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;
    BOOL InitInstance() override;

  private:
    static const MessageEntry<CFennoraApp> kMessageTable[];
};
