#pragma once
#include <windows.h>

#include "framework/controls.h"
#include "framework/unique_handle.h"

// A static text control drawn in its own colour and font on the button-face
// colour, with an optional cursor of its own. Attach it to a dialog's static
// control; with EnableNotify a click reaches the parent as STN_CLICKED.
class CLinkLabel : public CStatic {
  public:
    CLinkLabel();

    // Stores the text colour and repaints the control at once.
    void SetTextColour(COLORREF colour);
    // Adds SS_NOTIFY: clicks are reported to the parent, and the control takes
    // the pointer (and with it WM_SETCURSOR) instead of letting it through.
    void EnableNotify();
    // The cursor shown over the label, or null for the ordinary one. Not
    // owned: cursors from resources are shared.
    void SetHoverCursor(HCURSOR cursor) { m_hCursor = cursor; }

    COLORREF GetTextColour() const { return m_crText; }

  protected:
    bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    LRESULT OnCtlColor(HDC dc, UINT kind);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);

    static const MessageEntry<CLinkLabel> kMessageTable[];

    COLORREF m_crText;
    UniqueHbrush m_hBackBrush;
    LOGFONTW m_lf{};
    UniqueHfont m_font;
    HCURSOR m_hCursor = nullptr;
};
