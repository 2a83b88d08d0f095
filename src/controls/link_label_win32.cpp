#include "controls/link_label_win32.h"

const MessageEntry<CLinkLabel> CLinkLabel::kMessageTable[] = {
    MessageEntry<CLinkLabel>::Message(WM_SETCURSOR, &CLinkLabel::OnSetCursor),
};

// Creation failures of the brush and the font are not checked: a null brush
// leaves the background to the control, a null font leaves its own.
CLinkLabel::CLinkLabel()
    : m_crText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_hBackBrush(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE))) {
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_lf, &m_lf);
    m_font.reset(::CreateFontIndirectW(&m_lf));
}

void CLinkLabel::SetTextColour(COLORREF colour) {
    m_crText = colour;
    // Without a window, RedrawWindow would repaint the whole desktop.
    if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLinkLabel::EnableNotify() {
    ModifyStyle(0, SS_NOTIFY);
}

bool CLinkLabel::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
        result = OnCtlColor(reinterpret_cast<HDC>(wParam), msg - WM_CTLCOLORMSGBOX);
        return true;
    }
    return CStatic::OnChildNotify(msg, wParam, lParam, result);
}

bool CLinkLabel::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CStatic::OnMessageTable(m, result);
}

LRESULT CLinkLabel::OnCtlColor(HDC dc, UINT kind) {
    if (kind == CTLCOLOR_STATIC) {
        // The DC is the control's paint DC, released (and so reset) when
        // the control has drawn; a font the control was given with
        // WM_SETFONT is selected over this one while it draws the text.
        ::SelectObject(dc, m_font.get());
        ::SetTextColor(dc, m_crText);
        ::SetBkMode(dc, TRANSPARENT);
    }
    return reinterpret_cast<LRESULT>(m_hBackBrush.get());
}

LRESULT CLinkLabel::OnSetCursor(WPARAM, LPARAM) {
    if (!m_hCursor) return Default();
    ::SetCursor(m_hCursor);
    return TRUE;
}
