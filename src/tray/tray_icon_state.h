#pragma once

// What the program knows about its icon in the notification area. The shell
// never tells us when it loses the icon, so these flags are all we go by.
struct CTrayIconState {
    bool m_bEnabled = false; // the shell has a notification area at all
    bool m_bHidden = true;   // the icon is not shown (never added, or a re-add was refused)
    bool m_bRemoved = true;  // the icon was deleted, or never added

    void Created(bool added) { m_bHidden = m_bRemoved = !added; }
    bool WantsReAdd() const { return m_bEnabled && !m_bHidden; }
    // `shown`: the shell holds the icon after the request.
    void ReAdded(bool shown) { m_bHidden = !shown; }
    bool WantsDelete() const { return m_bEnabled && !m_bRemoved; }
    void Deleted(bool ok) {
        if (ok) m_bHidden = m_bRemoved = true;
    }
};
