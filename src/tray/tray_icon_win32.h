#pragma once
#include <windows.h>

#include <shellapi.h>

#include "framework/wnd.h"
#include "tray/tray_icon_state.h"
#include "tray/tray_message.h"

// The notification icon's mouse messages reach its window as this message;
// wParam is the icon id, lParam the mouse message.
constexpr UINT TRAY_CALLBACK_MESSAGE = WM_APP + 1;

// The message the shell broadcasts when it has re-created the taskbar;
// registered once, the same number for the life of the program.
UINT TaskbarCreatedMessage();

// The program's icon in the notification area, with its context menu (the
// first pop-up of the menu resource with the icon's id) and its double-click
// command (the menu's default item). Owns an invisible window of its own
// that hears the taskbar being re-created and the work area changing, and
// puts the icon back then.
class CTrayIcon : public CWnd {
  public:
    CTrayIcon();
    // Removes the icon if it was added, then destroys the own window.
    ~CTrayIcon() override;

    // Adds the icon with the id `id`, which is also the number of its menu
    // among `instance`'s resources. Its mouse messages go to parent's window
    // (or to the own window when parent is null or has none), and so do the
    // menu's commands unless SetTargetWindow names another window. The caller
    // keeps owning icon and must keep it alive while the icon is shown. False
    // when the shell has no notification area or refused the icon.
    bool CreateTrayIcon(CWnd* parent, HINSTANCE instance, HICON icon, UINT id);
    // Shows another image (one of another size after a change of display
    // scaling); kept for later re-adds. The caller keeps owning it, as with
    // the first, and may destroy the old one once this returns. False when
    // the shell was not asked or refused.
    bool ChangeIcon(HICON icon);
    // The window that gets the menu's commands; none leaves the icon's
    // messages unhandled.
    void SetTargetWindow(HWND target) { m_hTarget = target; }

    // For a mouse message of the icon (wParam the icon id, lParam's low word
    // the message): a right-button release shows the context menu at the
    // cursor, a double-click posts the default command to the target window.
    // From the keyboard (the shell speaks version 3 to the icon): Enter or
    // Space posts the default command, the menu key or Shift+F10 shows the
    // menu at the icon. 0 for another icon or when there is no target
    // window; otherwise 1.
    LRESULT HandleTrayMessage(WPARAM wParam, LPARAM lParam);
    // Called with the context menu's pop-up just before it is shown.
    virtual void PrepareTrayMenu(HMENU popup);

    const NOTIFYICONDATAW& GetNotifyIconData() const { return m_tnd; }
    const CTrayIconState& GetState() const { return m_state; }

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnMessageTable(const Message& m, LRESULT& result) override;

    NOTIFYICONDATAW m_tnd{};
    HINSTANCE m_hInstance = nullptr; // holds the menu
    HWND m_hTarget = nullptr;
    CTrayIconState m_state; // m_bEnabled, m_bHidden, m_bRemoved
    // The position of the menu's default item, which a double-click runs.
    UINT m_nDefaultMenuItem = 0;
    CTrayMenuRequests m_menuRequests;

  private:
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    // Adds the stored record again after the shell may have lost it.
    void ReAddIcon();
    void RemoveIcon();
    // Asks the shell for the version 3 messages, which the keyboard needs.
    void SetIconVersion();
    // The menu at the cursor, or for the keyboard at the icon (where the
    // shell can say where it is), giving the keyboard back to the icon.
    LRESULT ShowTrayMenu(bool fromKeyboard);
    LRESULT PostDefaultCommand();

    static const MessageEntry<CTrayIcon> kMessageTable[];
};
