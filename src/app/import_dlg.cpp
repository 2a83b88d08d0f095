/*
 * Shows the contacts found for import, lets the user tick them and give a gender where the contact
 * has none, then saves the result. m_choices, m_import.Rows() and the list share one index, so the
 * list must stay in the order it was filled. A tick, a selection or a gender button ends in
 * ShowState, which has Decide judge all choices and enables the buttons to match. OnOK asks Decide
 * again, passes its people to m_save and closes the dialog only once they are saved.
 */
#include "app/import_dlg.h"

#include <utility>

#include "app/resource.h"
#include "data/calendar.h"
#include "framework/wide_text.h"

namespace {

// The values serve both as list columns and as indexes into kColumns, so the two orders must
// match. OnInitDialog loops from kName to kStanding, which must therefore stay first and last.
enum Column { kName, kBirthday, kGender, kEmail, kStanding };

// Columns in dialog units, so that they grow with the font as the list does.
struct ColumnSpec {
    const wchar_t* heading;
    int width;
};
constexpr ColumnSpec kColumns[] = {
    {L"Name", 86}, {L"Birthday", 56}, {L"Gender", 60}, {L"E-mail", 76}, {L"In the list", 58},
};

} // namespace

using Entry = MessageEntry<CImportDlg>;

const Entry CImportDlg::kMessageTable[] = {
    Entry::Notify(LVN_ITEMCHANGED, IDC_IMPORT_LIST, &CImportDlg::OnItemChanged),
    Entry::Control(BN_CLICKED, IDC_IMPORT_MAN, &CImportDlg::OnMan),
    Entry::Control(BN_CLICKED, IDC_IMPORT_WOMAN, &CImportDlg::OnWoman),
    Entry::Control(BN_CLICKED, IDC_IMPORT_ALL_MEN, &CImportDlg::OnAllMen),
    Entry::Control(BN_CLICKED, IDC_IMPORT_ALL_WOMEN, &CImportDlg::OnAllWomen),
};

CImportDlg::CImportDlg(HINSTANCE instance, CWnd* parent, const CContactImport& import,
                       const ContactCounts& counts, std::wstring programName, SaveFn save)
    : CDialog(IDD_IMPORT, parent, instance), m_import(import), m_counts(counts),
      m_strProgramName(std::move(programName)), m_save(std::move(save)) {
    // One choice for each row, in row order: the rest of the class reaches m_choices by the row's
    // number.
    for (size_t row = 0; row < import.Rows().size(); ++row)
        m_choices.push_back(import.FirstChoice(row));
}

bool CImportDlg::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CDialog::OnMessageTable(m, result);
}

void CImportDlg::DoDataExchange() {
    BindControl(IDC_IMPORT_LIST, m_list);
}

BOOL CImportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    for (int column = kName; column <= kStanding; ++column) {
        // MapDialogRect turns a width into pixels by the dialog font: with a base width of 6
        // pixels, 86 units become 86 * 6 / 4 = 129.
        RECT units{0, 0, kColumns[column].width, 0};
        ::MapDialogRect(m_hWnd, &units);
        m_list.InsertColumn(column, kColumns[column].heading, LVCFMT_LEFT, units.right);
    }
    // Inserting a row with a checkbox already reports a state change. Without this flag
    // OnItemChanged would store the fresh, empty box in m_choices before SetCheck below reads the
    // choice.
    m_bFilling = true;
    const std::vector<ImportRow>& rows = m_import.Rows();
    // Only reserves room; the rows themselves come from InsertItem.
    m_list.SetItemCount(static_cast<int>(rows.size()));
    for (size_t index = 0; index < rows.size(); ++index) {
        const int row = static_cast<int>(index);
        const Contact& contact = rows[index].contact;
        m_list.InsertItem(row, AsWide(contact.name.c_str()), 0, static_cast<LPARAM>(index));
        m_list.SetItemText(row, kBirthday,
                           AsWide(FormatDate(contact.day, contact.month, contact.year, false).c_str()));
        ShowGender(row);
        m_list.SetItemText(row, kEmail, AsWide(contact.email.c_str()));
        m_list.SetItemText(row, kStanding, AsWide(StandingText(rows[index]).c_str()));
        m_list.SetCheck(row, m_choices[index].take ? TRUE : FALSE);
    }
    m_bFilling = false;
    // The flag is off by now, so this selection reaches OnItemChanged. An empty list selects
    // nothing, and the ShowState below still sets its buttons.
    if (!rows.empty()) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SetDlgItemTextW(m_hWnd, IDC_IMPORT_LEFT_OUT, AsWide(LeftOutText(m_counts).c_str()));
    ShowState();
    // The list, first in tab order, has the focus.
    return TRUE;
}

// The text depends on the contact's own gender and on the choice, so whoever changes a choice
// calls this for its row.
void CImportDlg::ShowGender(int row) {
    const size_t index = static_cast<size_t>(row);
    m_list.SetItemText(
        row, kGender,
        AsWide(GenderText(m_import.Rows()[index].contact.gender, m_choices[index].gender).c_str()));
}

LRESULT CImportDlg::OnItemChanged(const NMHDR& header) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // An iItem of -1 stands for all items and has no choice of its own. Changes of text alone, as
    // ShowGender makes them, are passed over too.
    if (m_bFilling || change.iItem < 0 || static_cast<size_t>(change.iItem) >= m_choices.size() ||
        !(change.uChanged & LVIF_STATE))
        return 0;
    // The checkbox is the state image, 1 for empty and 2 for ticked, kept from bit 12 up: a tick
    // gives 0x1000 ^ 0x2000 = 0x3000, inside the mask. Selecting a row changes only bit 1, so its
    // choice is left alone.
    if ((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK)
        m_choices[static_cast<size_t>(change.iItem)].take = m_list.GetCheck(change.iItem) != FALSE;
    // Called for a mere selection as well, because the buttons for one gender depend on the
    // selected rows.
    ShowState();
    return 0;
}

// Sets the selected rows, ticked or not, and may replace an earlier choice. A gender that came
// with the contact is never changed.
void CImportDlg::ChooseSelected(ContactGender gender) {
    for (int row = -1; (row = m_list.GetNextItem(row, LVNI_SELECTED)) >= 0;) {
        const size_t index = static_cast<size_t>(row);
        if (index >= m_choices.size() || m_import.Rows()[index].contact.gender != ContactGender::Unknown)
            continue;
        m_choices[index].gender = gender;
        ShowGender(row);
    }
    ShowState();
}

// Fills in only what is still open: with three contacts of unknown gender and one already set to a
// woman, choosing men for all changes the other two.
void CImportDlg::ChooseUnknown(ContactGender gender) {
    for (size_t index = 0; index < m_choices.size(); ++index) {
        if (m_import.Rows()[index].contact.gender != ContactGender::Unknown ||
            m_choices[index].gender != ContactGender::Unknown)
            continue;
        m_choices[index].gender = gender;
        ShowGender(static_cast<int>(index));
    }
    ShowState();
}

void CImportDlg::ShowState() {
    const ImportOutcome outcome = m_import.Decide(m_choices);
    ::SetDlgItemTextW(m_hWnd, IDC_IMPORT_STATE, AsWide(OutcomeText(outcome).c_str()));
    // selectedUnknown ignores choices already made, so that one can still be corrected; anyUnknown
    // counts them, so the buttons for all go grey once nothing is open.
    bool selectedUnknown = false, anyUnknown = false;
    for (int row = -1; (row = m_list.GetNextItem(row, LVNI_SELECTED)) >= 0;) {
        if (static_cast<size_t>(row) < m_choices.size() &&
            m_import.Rows()[static_cast<size_t>(row)].contact.gender == ContactGender::Unknown)
            selectedUnknown = true;
    }
    for (size_t index = 0; index < m_choices.size(); ++index) {
        if (m_import.Rows()[index].contact.gender == ContactGender::Unknown &&
            m_choices[index].gender == ContactGender::Unknown)
            anyUnknown = true;
    }
    const std::pair<int, bool> buttons[] = {
        {IDC_IMPORT_MAN, selectedUnknown}, {IDC_IMPORT_WOMAN, selectedUnknown},
        {IDC_IMPORT_ALL_MEN, anyUnknown},  {IDC_IMPORT_ALL_WOMEN, anyUnknown},
        {IDOK, outcome.CanImport()},
    };
    // Read before the loop, since disabling the focused button would leave the keyboard without a
    // control to go to.
    const HWND focus = ::GetFocus();
    bool focusLost = false;
    for (const auto& [id, enabled] : buttons) {
        const HWND button = GetDlgItem(id);
        if (!enabled && button == focus) focusLost = true;
        ::EnableWindow(button, enabled ? TRUE : FALSE);
    }
    // A disabled button cannot keep the focus: the keyboard goes on in the list.
    if (focusLost) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_list.GetSafeHwnd()), TRUE);
}

int CImportDlg::Ask(const std::u16string& text, UINT type) const {
    return ::MessageBoxW(m_hWnd, AsWide(text.c_str()), m_strProgramName.c_str(), type);
}

void CImportDlg::OnOK() {
    const ImportOutcome outcome = m_import.Decide(m_choices);
    // Enter reaches here while Import is disabled too.
    if (!outcome.CanImport()) {
        ::MessageBeep(MB_OK);
        return;
    }
    // The first try does not allow UTF-8. Only if the reply asks for it and the user agrees is the
    // same list saved again with it; a No returns to the open dialog.
    EditReply reply = m_save(outcome.people, false);
    if (reply.kind == EditReply::Kind::AskUtf8) {
        if (Ask(reply.message, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        reply = m_save(outcome.people, true);
    }
    // Replies other than Saved leave the dialog open with its choices, so that the user can change
    // them or try again.
    switch (reply.kind) {
    case EditReply::Kind::Saved:
        EndDialog(IDOK);
        return;
    case EditReply::Kind::Refused:
    case EditReply::Kind::ChangedMeanwhile:
        Ask(reply.message, MB_OK | MB_ICONWARNING);
        return;
    case EditReply::Kind::AskUtf8: // asked once already; the save offers no other way
    case EditReply::Kind::Failed:
        Ask(reply.message, MB_OK | MB_ICONERROR);
        return;
    }
}
