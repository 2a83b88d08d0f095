// Editing the people from the list: its context menu, its keys and the
// person dialog (see CPersonDlg), each change written to the data file.
#include "app/fennora_dlg.h"

#include <shellapi.h>
#include <windowsx.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/person_dlg.h"
#include "app/resource.h"
#include "data/data_file_win32.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"
#include "reminders/mail_link.h"

namespace {

// The keyboard's WM_CONTEXTMENU (Shift+F10, the menu key) has no point.
constexpr LPARAM kKeyboardPoint = -1;

} // namespace

std::optional<CPerson> CFennoraDlg::SelectedPerson() const {
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (!m_pItems || row < 0 || static_cast<size_t>(row) >= m_pItems->Size()) return std::nullopt;
    return m_pItems->Row(static_cast<size_t>(row));
}

LRESULT CFennoraDlg::OnContextMenu(WPARAM window, LPARAM point) {
    if (reinterpret_cast<HWND>(window) != m_listCtrl.GetSafeHwnd()) return Default();
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    if (point == kKeyboardPoint) {
        // Below the focused row's text, or the list's corner without one.
        at = {0, 0};
        const int row = m_listCtrl.GetNextItem(-1, LVNI_FOCUSED);
        RECT rc{};
        if (row >= 0) {
            m_listCtrl.EnsureVisible(row, FALSE);
            if (m_listCtrl.GetItemRect(row, &rc, LVIR_LABEL)) at = {rc.left, rc.bottom};
        }
        ::ClientToScreen(m_listCtrl.GetSafeHwnd(), &at);
    }
    const UniqueHmenu menu{::LoadMenuW(m_hInstance, MAKEINTRESOURCEW(IDR_LIST_MENU))};
    const HMENU items = menu ? ::GetSubMenu(menu.get(), 0) : nullptr;
    // Without its resource there is no menu to show.
    if (!items) return 0;
    const std::optional<CPerson> person = SelectedPerson();
    const UINT onRow = person ? MF_ENABLED : MF_GRAYED;
    ::EnableMenuItem(items, ID_PERSON_EDIT, MF_BYCOMMAND | onRow);
    ::EnableMenuItem(items, ID_PERSON_DELETE, MF_BYCOMMAND | onRow);
    const bool canMail = person && MailLinkTarget(person->m_item.m_strEmail).has_value();
    ::EnableMenuItem(items, ID_PERSON_MAIL, MF_BYCOMMAND | (canMail ? MF_ENABLED : MF_GRAYED));
    // The chosen command comes back as WM_COMMAND, through the message table.
    ::TrackPopupMenu(items, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
    return 0;
}

LRESULT CFennoraDlg::OnListKeyDown(const NMHDR& header) {
    const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
    // Only the bare keys: Shift+Delete and Ctrl+Insert are clipboard keys elsewhere.
    if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return 0;
    if (key.wVKey == VK_INSERT) OnAddPerson();
    if (key.wVKey == VK_DELETE) OnDeletePerson();
    return 0;
}

LRESULT CFennoraDlg::OnListDoubleClick(const NMHDR& header) {
    // A double-click beside the rows edits nobody.
    if (reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0) OnEditPerson();
    return 0;
}

void CFennoraDlg::OnAddPerson() {
    OpenPersonDialog(std::nullopt, PersonFields{});
}

void CFennoraDlg::OnEditPerson() {
    const std::optional<CPerson> person = SelectedPerson();
    if (person) OpenPersonDialog(person, FieldsOfItem(person->m_item));
}

void CFennoraDlg::OpenPersonDialog(const std::optional<CPerson>& person, const PersonFields& fields) {
    // The person is a copy: a reload while the dialog is open replaces the
    // people, and the writer finds the line again by where it was read.
    CPersonDlg dialog(m_hInstance, this, !person, fields, m_strProgramName,
                      [this, &person](const PersonFields& typed, bool asUtf8) {
                          PersonChange change;
                          change.kind = person ? PersonChange::Kind::Replace : PersonChange::Kind::Add;
                          if (person) {
                              change.before = change.after = person->m_item;
                              change.source = person->m_source;
                          }
                          if (std::optional<EditReply> refusal = ItemOfFields(typed, change.after))
                              return *refusal;
                          return SaveChange(change, asUtf8);
                      });
    dialog.DoModal();
}

void CFennoraDlg::OnDeletePerson() {
    const std::optional<CPerson> person = SelectedPerson();
    if (!person) return;
    // No is the default: an Enter pressed a moment too soon deletes nobody.
    const std::wstring question = L"Delete " + ToWide(person->m_item.m_strName) + L"?";
    if (::MessageBoxW(m_hWnd, question.c_str(), m_strProgramName.c_str(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    PersonChange change;
    change.kind = PersonChange::Kind::Remove;
    change.before = person->m_item;
    change.source = person->m_source;
    const EditReply reply = SaveChange(change, false);
    if (reply.kind != EditReply::Kind::Saved)
        ::MessageBoxW(m_hWnd, AsWide(reply.message.c_str()), m_strProgramName.c_str(),
                      MB_OK |
                          (reply.kind == EditReply::Kind::ChangedMeanwhile ? MB_ICONWARNING : MB_ICONERROR));
}

void CFennoraDlg::OnWriteMail() {
    const std::optional<CPerson> person = SelectedPerson();
    if (!person) return;
    const std::optional<std::u16string> target = MailLinkTarget(person->m_item.m_strEmail);
    if (!target) return;
    // As the popup's link: a failure (no mail program) is not reported.
    ::ShellExecuteW(m_hWnd, L"open", AsWide(target->c_str()), nullptr, nullptr, SW_SHOWNORMAL);
}

void CFennoraDlg::OnOpenDataFile() {
    const std::wstring path = DataFilePath();
    // "open" is what a double-click on the file does; some systems give
    // text files only "edit".
    for (const wchar_t* verb : {L"open", L"edit"}) {
        const auto result = reinterpret_cast<INT_PTR>(
            ::ShellExecuteW(m_hWnd, verb, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (result > 32) return;
    }
    const std::wstring message = L"No program could open " + path + L".";
    ::MessageBoxW(m_hWnd, message.c_str(), m_strProgramName.c_str(), MB_OK | MB_ICONERROR);
}

EditReply CFennoraDlg::SaveChange(const PersonChange& change, bool asUtf8) {
    EditReply reply = m_personStore.Save(change, asUtf8);
    if (reply.kind == EditReply::Kind::Saved) ShowSavedChange(change);
    return reply;
}

void CFennoraDlg::ShowSavedChange(const PersonChange& change) {
    if (!m_pItems) return;
    // The people as the saved file reads: every line after the changed one
    // has moved, and the writer finds a line by its place. Everyone else
    // keeps his key.
    m_pItems->Load(m_personStore.TakeWrittenPeople());
    std::optional<size_t> select;
    if (change.kind != PersonChange::Kind::Remove) {
        const std::optional<int32_t> number = m_personStore.WrittenNumber();
        for (size_t row = 0; row < m_pItems->Size() && !select; ++row) {
            const CItem& item = m_pItems->Row(row).m_item;
            if ((!number || item.m_nNumber == *number) && item.m_strName == change.after.m_strName &&
                item.m_nDay == change.after.m_nDay && item.m_nMonth == change.after.m_nMonth &&
                item.m_nYear == change.after.m_nYear && item.m_bMale == change.after.m_bMale &&
                item.m_strEmail == change.after.m_strEmail)
                select = row;
        }
    }
    ShowPeopleChange(select);
}
