#pragma once
#include <windows.h>

#include "framework/message_table.h"

// Anything that has a message table and can take commands: windows and the
// application object.
class CCmdTarget {
  public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Offers a WM_COMMAND (its wParam and lParam) to this object; true when
    // a table row handled it.
    virtual bool OnCmdMsg(WPARAM wParam, LPARAM lParam);

  protected:
    // Searches this class's table, then its bases'. A class with a table of
    // its own overrides it as
    //   return DispatchTable(*this, kMessageTable, m, result) || Base::OnMessageTable(m, result);
    virtual bool OnMessageTable(const Message& m, LRESULT& result);
};
