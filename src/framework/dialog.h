#pragma once
#include <windows.h>

#include "framework/wnd.h"

// A modal dialog from a dialog template resource. The dialog window runs
// through the framework's window procedure from WM_INITDIALOG on; what the
// tables leave goes to the dialog manager's own handling (Enter and Escape
// become IDOK and IDCANCEL, WM_CLOSE becomes IDCANCEL).
class CDialog : public CWnd {
  public:
    // The template is resource templateId of instance (null: of the program
    // file); parent may be null.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE instance = nullptr)
        : m_nIDTemplate(templateId), m_hTemplateInstance(instance), m_pParentWnd(parent) {}

    // Where the commands go that neither the dialog nor its parent handles:
    // the application object, for the program's main dialog.
    void SetCommandFallback(CCmdTarget* fallback) { m_pCommandFallback = fallback; }

    // Runs the dialog until EndDialog; returns its result, or -1 when the
    // window could not be created.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }

  protected:
    // Binds the controls (DoDataExchange), then returns TRUE so that the
    // first control in tab order gets the focus.
    virtual BOOL OnInitDialog();
    // Binds dialog controls to their objects, e.g. with BindControl.
    virtual void DoDataExchange() {}
    // Subclasses control id with wnd.
    bool BindControl(int id, CWnd& wnd) { return wnd.SubclassDlgItem(id, m_hWnd); }
    // Enter and Escape (IDOK, IDCANCEL): end the dialog.
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Commands nobody here handles go on to the parent, then to the fallback.
    bool OnCmdMsg(WPARAM wParam, LPARAM lParam) override;
    bool OnMessageTable(const Message& m, LRESULT& result) override;

  private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    void HandleOK() { OnOK(); }
    void HandleCancel() { OnCancel(); }

    static const MessageEntry<CDialog> kMessageTable[];

    UINT m_nIDTemplate;
    HINSTANCE m_hTemplateInstance;
    CWnd* m_pParentWnd;
    CCmdTarget* m_pCommandFallback = nullptr;
    bool m_bModal = false;
};
