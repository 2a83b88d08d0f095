/*
 * Turns a command into a WM_COMMAND table search, which the base class leaves unmatched.
 */
#include "framework/cmd_target.h"

bool CCmdTarget::OnCmdMsg(WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    return OnMessageTable({WM_COMMAND, wParam, lParam}, ignored);
}

bool CCmdTarget::OnMessageTable(const Message&, LRESULT&) {
    return false;
}
