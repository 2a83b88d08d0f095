#include "app/fennora_dlg.h"

void CFennoraDlg::CheckReminders() {
    // The lead-time box can lose the focus while the window is being
    // destroyed, after the records are gone.
    if (!m_pItems) return;
}
