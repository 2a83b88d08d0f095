#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "app/person_fields.h"
#include "framework/combo_box.h"
#include "framework/dialog.h"

// The person dialog: name, day and month of birth, the year (may stay
// empty), man or woman, e-mail address; "Add person" or "Edit person".
// OK hands what was typed to the owner's save; the dialog closes only when
// the file holds it (or when the person's line changed meanwhile, which
// the owner reports), and otherwise keeps what was typed for another try.
class CPersonDlg : public CDialog {
  public:
    // Saves fields; asUtf8: the user agreed to have an ANSI file saved as UTF-8.
    using SaveFn = std::function<EditReply(const PersonFields& fields, bool asUtf8)>;

    CPersonDlg(HINSTANCE instance, CWnd* parent, bool adding, PersonFields initial, std::wstring programName,
               SaveFn save);

  protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    PersonFields ReadFields() const;
    std::wstring ItemText(int id) const;
    // Moves the focus to a field as Tab would, its text selected.
    void FocusField(DialogField field);
    int Ask(const std::u16string& text, UINT type) const;

    const bool m_bAdding;
    const PersonFields m_initial;
    const std::wstring m_strProgramName;
    const SaveFn m_save;
    CComboBox m_day;
    CComboBox m_month;
};
