#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/autostart_win32.h"
#include "app/person_fields.h"
#include "app/person_store.h"
#include "controls/link_label_win32.h"
#include "data/day_change.h"
#include "data/file_watcher_win32.h"
#include "data/people.h"
#include "data/reload_schedule.h"
#include "framework/dialog.h"
#include "framework/image_list.h"
#include "framework/list_ctrl.h"
#include "framework/unique_handle.h"
#include "reminders/reminder_popups_win32.h"
#include "tray/tray_animation_win32.h"
#include "tray/tray_icon_win32.h"
#include "tray/tray_image_win32.h"

class CSettingsStore;

// The dialog posts this to itself when the records are loaded: the reminder
// check then runs once the window has been shown.
constexpr UINT WM_LOADED_CHECK = WM_APP + 2;
// Posted by the data file's watcher.
constexpr UINT WM_DATA_FILE_CHANGED = WM_APP + 3;

// The program's window: the birthday list, the date-style box, the lead time
// and the maker's label. Closing or minimising hides it; Enter, Escape and
// the tray's Exit end it, and with it the program.
class CFennoraDlg : public CDialog {
  public:
    // Reads the settings from `settings`, which must outlive the dialog;
    // resources come from `instance`, and message boxes carry `programName`.
    // With startMinimized the window goes to the tray as soon as it is shown.
    CFennoraDlg(HINSTANCE instance, const CSettingsStore& settings, std::wstring programName,
                BOOL startMinimized);
    ~CFennoraDlg() override;

    // After the people (m_pItems) changed by an edit: the list shows them in
    // their order, the row at `select` (a place in that order) selected,
    // focused and scrolled into view, or no row selected without one; the
    // reminders of people the list no longer has close, and the reminder
    // check runs, so that an edited person's reminder comes back with his
    // new texts and a person added who is due gets one.
    void ShowPeopleChange(std::optional<size_t> select);

  protected:
    bool OnMessageTable(const Message& m, LRESULT& result) override;
    // Saves the window rectangle and the settings while the window still exists.
    BOOL DestroyWindow() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DoDataExchange() override;
    BOOL OnInitDialog() override;

  private:
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnQueryDragIcon(WPARAM, LPARAM);
    void OnShortDatesClicked();
    void OnNotifyDaysChanged();
    void OnNotifyDaysKillFocus();
    void OnLinkClicked();
    LRESULT OnSysCommand(WPARAM command, LPARAM lParam);
    LRESULT OnTrayCallback(WPARAM iconId, LPARAM mouseMessage);
    void OnTrayOpen();
    LRESULT OnShowWindow(WPARAM show, LPARAM status);
    LRESULT OnSize(WPARAM type, LPARAM size);
    void OnTrayRestore();
    // A popup reports a click or a change of state; see CReminderPopups.
    LRESULT OnPopupNotify(WPARAM code, LPARAM param);
    // The check that LoadItems leaves until the window has been shown.
    LRESULT OnLoadedCheck(WPARAM, LPARAM);

    // Editing the people (fennora_dlg_edit.cpp): the list's context menu,
    // its keys and the person dialog.
    LRESULT OnContextMenu(WPARAM window, LPARAM point);
    LRESULT OnListKeyDown(const NMHDR& header);
    LRESULT OnListDoubleClick(const NMHDR& header);
    void OnAddPerson();
    void OnEditPerson();
    void OnDeletePerson();
    void OnWriteMail();
    void OnOpenDataFile();
    // The person of the selected row, as a copy, or none.
    std::optional<CPerson> SelectedPerson() const;
    // Adds (no person) or edits a person in the person dialog.
    void OpenPersonDialog(const std::optional<CPerson>& person, const PersonFields& fields);
    // Writes the change; once saved, the list shows it.
    EditReply SaveChange(const PersonChange& change, bool asUtf8);
    void ShowSavedChange(const PersonChange& change);

    // Contacts into the list and birthdays out to a calendar
    // (fennora_dlg_contacts.cpp): a file dialog, then the import preview or
    // the calendar written.
    void OnImportContacts();
    void OnExportCalendar();
    // After an import's save: the people as the saved file reads, the first
    // one added selected.
    void ShowAddedPeople();

    // The data file into m_pItems, then FillList and SortList; CheckReminders
    // follows once the window has been shown, so that the popups open above
    // it.
    void LoadItems();
    // The people's texts for m_dateShown in the date style m_bShortDates
    // selects, and the list filled from them.
    void FillList();
    void SortList(uint8_t column, BOOL ascending);
    // Opens a reminder for everyone due within m_nNotifyDays days; see
    // CReminderPopups.
    void CheckReminders();
    // Closes the reminders of people the list no longer has, then
    // CheckReminders.
    void FollowUpReminders();

    void SetUpList();
    // Moves the window to the bottom right of the work area with size w x h;
    // does nothing when the work area is unknown.
    void PlaceBottomRight(int w, int h);
    void RestoreWindowPosition();

    // Keeping the list true while the program runs: a new day, a changed
    // data file; and "Start with Windows" (fennora_dlg_live.cpp).
    // Watches the data file from before its first read, so that no save is missed.
    void WatchDataFile();
    // After the first read: aims the day's timer and reads what changed meanwhile.
    void StartLiveUpdates();
    LRESULT OnTimer(WPARAM id, LPARAM);
    LRESULT OnTimeChange(WPARAM, LPARAM);
    LRESULT OnPowerBroadcast(WPARAM event, LPARAM);
    LRESULT OnDataFileChanged(WPARAM, LPARAM);
    LRESULT OnInitMenuPopup(WPARAM menu, LPARAM);
    void OnStartWithWindows();
    // On a new day the list is filled anew and the reminder check runs; the
    // timer is aimed just past the next midnight either way.
    void CheckDate();
    void ReloadItems();
    // FillList, SortList as sorted, FollowUpReminders.
    void RefreshList();

    // Display scaling and the work area (fennora_dlg_dpi.cpp).
    // Moved to a monitor of another DPI: the suggested rectangle, fonts,
    // images and columns for it.
    LRESULT OnDpiChanged(WPARAM dpi, LPARAM suggested);
    LRESULT OnDisplayChange(WPARAM, LPARAM);
    LRESULT OnSettingChange(WPARAM action, LPARAM);
    // The list's person images at the size for m_nDpi.
    void SetUpListImages();
    // The list's columns at 96 DPI scaled to m_nDpi.
    int ColumnWidth(int column) const;
    // The program icon at the notification area's small icon size, given to
    // the tray icon when it differs from the one it shows.
    void LoadTrayIcon();
    // The controls' places for the client size at m_nDpi.
    void LayOutControls(int cx, int cy);

    static const MessageEntry<CFennoraDlg> kMessageTable[];

    const HINSTANCE m_hInstance;
    const CSettingsStore& m_settings;
    const std::wstring m_strProgramName;
    // The hidden parent of the window while it is in the tray.
    CTrayOwner m_trayOwner;
    HICON m_hIcon; // shared icon from LoadIconW: not destroyed
    CListCtrl m_listCtrl;
    CImageList m_imageList;
    CTrayIcon m_trayIcon;
    CTrayImage m_trayImage;
    // The birthday records: the people, their rows' texts and their order,
    // which the list shows and the reminder check reads.
    std::unique_ptr<CPeople> m_pItems;
    BOOL m_bStartMinimized;
    BOOL m_bFirstShow = TRUE;
    int32_t m_bShortDates = 0;
    RECT m_rcOriginal{};
    uint8_t m_nSortColumn = 0;
    int32_t m_bSortAscending = 0;
    int16_t m_nNotifyDays = 0;
    // The day of the list's Days Left and Age texts: every fill shows this
    // day, taken by LoadItems and moved on by CheckDate.
    Date m_dateShown = LocalToday();
    CReloadSchedule m_reload;
    CAutostart m_autostart;
    CFileWatcher m_dataFileWatcher;
    CPersonStore m_personStore;
    CLinkLabel m_link;
    // The DPI the window is laid out at, and the template's font with the
    // DPI it was made at; the font made for another DPI, when there is one.
    int m_nDpi = 96;
    LOGFONTW m_lfDialog{};
    int m_nDialogFontDpi = 96;
    UniqueHfont m_hDialogFont;
    // The open reminders; destroyed first.
    CReminderPopups m_reminders;
};
