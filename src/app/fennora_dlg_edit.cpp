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
#include "data/data_file.h"
#include "data/data_file_win32.h"
#include "data/list_fill_win32.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"
#include "reminders/mail_link.h"

namespace {

// The keyboard's WM_CONTEXTMENU (Shift+F10, the menu key) has no point.
constexpr LPARAM kKeyboardPoint = -1;

// The reply for a person the file no longer holds as read.
EditReply NotThereAnyMore() {
    EditReply reply;
    reply.kind = EditReply::Kind::ChangedMeanwhile;
    reply.message = u"The data file was changed by another program since Fennora read it, and this person's "
                    u"line is not there as it was read. Nothing was saved.";
    return reply;
}

} // namespace

std::optional<CItem> CFennoraDlg::SelectedPerson() const {
    const int row = m_listCtrl.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return std::nullopt;
    const CListRow* listRow = RowOfItemData(m_listCtrl.GetItemData(row));
    if (!listRow || !listRow->m_pItem) return std::nullopt;
    return *listRow->m_pItem;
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
    const std::optional<CItem> person = SelectedPerson();
    const UINT onRow = person ? MF_ENABLED : MF_GRAYED;
    ::EnableMenuItem(items, ID_PERSON_EDIT, MF_BYCOMMAND | onRow);
    ::EnableMenuItem(items, ID_PERSON_DELETE, MF_BYCOMMAND | onRow);
    const bool canMail = person && MailLinkTarget(person->m_strEmail).has_value();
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
    const std::optional<CItem> person = SelectedPerson();
    if (person) OpenPersonDialog(person, FieldsOfItem(*person));
}

void CFennoraDlg::OpenPersonDialog(const std::optional<CItem>& person, const PersonFields& fields) {
    // The person is a copy: a reload while the dialog is open replaces the
    // records. Its line is taken now; a save by another program from here
    // on is the writer's to notice.
    const std::optional<RecordSource> source = person ? CPersonStore::SourceNow(*person) : std::nullopt;
    CPersonDlg dialog(m_hInstance, this, !person, fields, m_strProgramName,
                      [this, &person, &source](const PersonFields& typed, bool asUtf8) {
                          PersonChange change;
                          change.kind = person ? PersonChange::Kind::Replace : PersonChange::Kind::Add;
                          if (person) change.before = change.after = *person;
                          if (std::optional<EditReply> refusal = ItemOfFields(typed, change.after))
                              return *refusal;
                          if (person && !source) return NotThereAnyMore();
                          if (source) change.source = *source;
                          return SaveChange(change, asUtf8);
                      });
    dialog.DoModal();
}

void CFennoraDlg::OnDeletePerson() {
    const std::optional<CItem> person = SelectedPerson();
    if (!person) return;
    // No is the default: an Enter pressed a moment too soon deletes nobody.
    const std::wstring question = L"Delete " + ToWide(person->m_strName) + L"?";
    if (::MessageBoxW(m_hWnd, question.c_str(), m_strProgramName.c_str(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    PersonChange change;
    change.kind = PersonChange::Kind::Remove;
    change.before = *person;
    const std::optional<RecordSource> source = CPersonStore::SourceNow(*person);
    if (source) change.source = *source;
    const EditReply reply = source ? SaveChange(change, false) : NotThereAnyMore();
    if (reply.kind != EditReply::Kind::Saved)
        ::MessageBoxW(m_hWnd, AsWide(reply.message.c_str()), m_strProgramName.c_str(),
                      MB_OK |
                          (reply.kind == EditReply::Kind::ChangedMeanwhile ? MB_ICONWARNING : MB_ICONERROR));
}

void CFennoraDlg::OnWriteMail() {
    const std::optional<CItem> person = SelectedPerson();
    if (!person) return;
    const std::optional<std::u16string> target = MailLinkTarget(person->m_strEmail);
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
    // The file is read again: every record's place in it may have moved.
    auto items = std::make_unique<CItemArray>();
    if (!LoadDataFileNextToProgram(*items)) {
        ::MessageBoxW(m_hWnd, AsWide(kLoadFailedMessage), m_strProgramName.c_str(), MB_ICONERROR | MB_OK);
        return;
    }
    const std::unique_ptr<CItemArray> old = std::exchange(m_pItems, std::move(items));
    RefreshList();
    if (change.kind == PersonChange::Kind::Remove) return;
    const CItem& shown = change.after;
    for (int row = 0, count = m_listCtrl.GetItemCount(); row < count; ++row) {
        const CListRow* listRow = RowOfItemData(m_listCtrl.GetItemData(row));
        const CItem* item = listRow ? listRow->m_pItem : nullptr;
        if (!item || item->m_strName != shown.m_strName || item->m_nDay != shown.m_nDay ||
            item->m_nMonth != shown.m_nMonth || item->m_nYear != shown.m_nYear)
            continue;
        m_listCtrl.SetItemState(-1, 0, LVIS_SELECTED);
        m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_listCtrl.EnsureVisible(row, FALSE);
        return;
    }
}
