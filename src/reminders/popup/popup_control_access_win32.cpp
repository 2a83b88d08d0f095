#include "framework/wide_text.h"
#include "reminders/popup/popup_accessible_win32.h"
#include "reminders/popup/popup_control_win32.h"
#include "reminders/popup/popup_text.h"

void CPopupControl::SetMessageText() {
    ::SetWindowTextW(m_hWnd, ToWide(PopupMessageText(m_core)).c_str());
}

void CPopupControl::AlertOnceShown(unsigned code) {
    if (code != PN_STATE_CHANGED || m_core.m_nState != PopupShowing || m_bAlerted || !m_hWnd) return;
    m_bAlerted = true;
    RaiseAlertEvent(m_hWnd);
}

LRESULT CPopupControl::OnMsgGetObject(WPARAM flags, LPARAM objectId) {
    m_resources.EnsureCom();
    bool handled = false;
    const LRESULT result = AnswerAccessibleObject(m_hWnd, flags, objectId, handled);
    return handled ? result : Default();
}

LRESULT CPopupControl::OnMsgSettingChange(WPARAM setting, LPARAM lParam) {
    if (setting == SPI_SETHIGHCONTRAST) return OnMsgColorsChanged(setting, lParam);
    return Default();
}

LRESULT CPopupControl::OnMsgColorsChanged(WPARAM, LPARAM) {
    // Every open popup hears this; the colours are read again once each
    // time, which is cheap, and the popup is drawn anew in them at once.
    m_resources.RefreshColors();
    m_core.SelectTheme(m_core.m_nTheme);
    m_core.Repaint();
    UpdateWindow();
    return Default();
}
