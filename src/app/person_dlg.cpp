/*
 * Runs the dialog for adding or editing one person. OnInitDialog fills the controls from the
 * initial fields, and OnOK reads them back through ReadFields and passes them to the owner's save
 * function. The reply decides what follows: closing, a message with the focus moved to the field
 * at fault, or a second save as UTF-8 once the user agrees. The dialog checks no values itself.
 */
#include "app/person_dlg.h"

#include <string_view>
#include <utility>

#include "app/resource.h"
#include "data/calendar.h"
#include "framework/wide_text.h"

namespace {

constexpr int kYearDigits = 4; // the reader takes the year from the date's last four characters

int ControlOf(DialogField field) {
    switch (field) {
    case DialogField::Name:
        return IDC_PERSON_NAME;
    case DialogField::Day:
        return IDC_PERSON_DAY;
    case DialogField::Month:
        return IDC_PERSON_MONTH;
    case DialogField::Year:
        return IDC_PERSON_YEAR;
    case DialogField::Email:
        return IDC_PERSON_EMAIL;
    }
    return IDC_PERSON_NAME;
}

} // namespace

CPersonDlg::CPersonDlg(HINSTANCE instance, CWnd* parent, bool adding, PersonFields initial,
                       std::wstring programName, SaveFn save)
    : CDialog(IDD_PERSON, parent, instance), m_bAdding(adding), m_initial(std::move(initial)),
      m_strProgramName(std::move(programName)), m_save(std::move(save)) {}

void CPersonDlg::DoDataExchange() {
    BindControl(IDC_PERSON_DAY, m_day);
    BindControl(IDC_PERSON_MONTH, m_month);
}

BOOL CPersonDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_bAdding ? L"Add person" : L"Edit person");
    // Entry 0 holds day 1, so a position is always the value less one; the months below follow the
    // same rule, and ReadFields adds the one back.
    for (int day = 1; day <= 31; ++day)
        m_day.AddString(std::to_wstring(day).c_str());
    for (int month = 1; month <= 12; ++month) {
        const std::string_view name = MonthName(month);
        m_month.AddString(std::wstring(name.begin(), name.end()).c_str());
    }
    // An unchosen day is 0 and gives -1, which leaves the box without a choice. ReadFields turns
    // that back into 0, the value ItemOfFields refuses.
    m_day.SetCurSel(m_initial.day - 1);
    m_month.SetCurSel(m_initial.month - 1);
    ::SendDlgItemMessageW(m_hWnd, IDC_PERSON_YEAR, EM_LIMITTEXT, kYearDigits, 0);
    ::SetDlgItemTextW(m_hWnd, IDC_PERSON_NAME, AsWide(m_initial.name.c_str()));
    ::SetDlgItemTextW(m_hWnd, IDC_PERSON_YEAR, AsWide(m_initial.year.c_str()));
    ::SetDlgItemTextW(m_hWnd, IDC_PERSON_EMAIL, AsWide(m_initial.email.c_str()));
    ::CheckRadioButton(m_hWnd, IDC_PERSON_MAN, IDC_PERSON_WOMAN,
                       m_initial.male ? IDC_PERSON_MAN : IDC_PERSON_WOMAN);
    // The name box has the focus, its text selected.
    return TRUE;
}

std::wstring CPersonDlg::ItemText(int id) const {
    const HWND control = GetDlgItem(id);
    // One character more than the length, for the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    // The reported length may exceed the real one, so the text is cut to the count actually
    // copied, which leaves out the null; an empty box gives an empty string.
    text.resize(static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

PersonFields CPersonDlg::ReadFields() const {
    PersonFields fields;
    fields.name = ToU16(ItemText(IDC_PERSON_NAME));
    fields.day = m_day.GetCurSel() + 1; // CB_ERR (-1): none chosen
    fields.month = m_month.GetCurSel() + 1;
    fields.year = ToU16(ItemText(IDC_PERSON_YEAR));
    // Only a checked woman button makes this false; with neither button checked the person counts
    // as a man.
    fields.male = ::IsDlgButtonChecked(m_hWnd, IDC_PERSON_WOMAN) != BST_CHECKED;
    fields.email = ToU16(ItemText(IDC_PERSON_EMAIL));
    return fields;
}

void CPersonDlg::FocusField(DialogField field) {
    // TRUE says that the first parameter is a window handle. Unlike a bare SetFocus, this message
    // also keeps the dialog's default button right.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(ControlOf(field))), TRUE);
}

int CPersonDlg::Ask(const std::u16string& text, UINT type) const {
    return ::MessageBoxW(m_hWnd, AsWide(text.c_str()), m_strProgramName.c_str(), type);
}

void CPersonDlg::OnOK() {
    // Read once, so that a second save as UTF-8 gets exactly what the first one was given.
    const PersonFields fields = ReadFields();
    EditReply reply = m_save(fields, false);
    if (reply.kind == EditReply::Kind::AskUtf8) {
        // Any answer but Yes returns to the open dialog with the typed text untouched.
        if (Ask(reply.message, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        reply = m_save(fields, true);
    }
    switch (reply.kind) {
    case EditReply::Kind::Saved:
        EndDialog(IDOK);
        return;
    case EditReply::Kind::Refused:
        Ask(reply.message, MB_OK | MB_ICONWARNING);
        // Moved after the message box has closed, since closing it gives the focus back to the
        // dialog.
        FocusField(reply.field);
        return;
    case EditReply::Kind::ChangedMeanwhile:
        Ask(reply.message, MB_OK | MB_ICONWARNING);
        // Closes with IDCANCEL because nothing was saved, unlike a refusal or a failure, which
        // leaves the dialog open.
        EndDialog(IDCANCEL);
        return;
    case EditReply::Kind::AskUtf8: // asked once already; the save offers no other way
    case EditReply::Kind::Failed:
        Ask(reply.message, MB_OK | MB_ICONERROR);
        return;
    }
}
