#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/person_fields.h"
#include "contacts/contact_import.h"
#include "framework/dialog.h"
#include "framework/list_ctrl.h"

// The import preview: every contact of a file with a birthday, each with a
// check box (new people checked), the count of those left out, and the
// buttons that set man or woman where the file does not say. Import stays
// disabled until everyone checked is a man or a woman; it hands the people
// to the owner's save and closes once the file holds them.
class CImportDlg : public CDialog {
  public:
    // Appends people in one save; asUtf8: the user agreed to have an ANSI
    // file saved as UTF-8.
    using SaveFn = std::function<EditReply(const std::vector<CItem>& people, bool asUtf8)>;

    CImportDlg(HINSTANCE instance, CWnd* parent, const CContactImport& import, const ContactCounts& counts,
               std::wstring programName, SaveFn save);

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    LRESULT OnItemChanged(const NMHDR& header);
    void OnMan() { ChooseSelected(ContactGender::Man); }
    void OnWoman() { ChooseSelected(ContactGender::Woman); }
    void OnAllMen() { ChooseUnknown(ContactGender::Man); }
    void OnAllWomen() { ChooseUnknown(ContactGender::Woman); }
    void ChooseSelected(ContactGender gender);
    void ChooseUnknown(ContactGender gender);
    void ShowGender(int row);
    // The line under the list and the buttons, after any change.
    void ShowState();
    int Ask(const std::u16string& text, UINT type) const;

    static const MessageEntry<CImportDlg> kMessageTable[];

    const CContactImport& m_import;
    const ContactCounts m_counts;
    const std::wstring m_strProgramName;
    const SaveFn m_save;
    std::vector<ImportChoice> m_choices; // one per row; rows are in file order
    CListCtrl m_list;
    bool m_bFilling = false;
};
