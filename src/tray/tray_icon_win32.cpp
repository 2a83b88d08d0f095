#include "tray/tray_icon_win32.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "framework/unique_handle.h"
#include "framework/window_class.h"
#include "tray/tray_message.h"
#include "tray/tray_tip.h"

namespace {
constexpr char16_t kTrayTip[] = u"Fennora";
constexpr UINT kCreationFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
// 128 characters with the terminating null.
constexpr size_t kTipField = sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t);

// The record with the balloon fields and the item GUID, without the balloon
// icon: 952 bytes in the 32-bit build.
constexpr DWORD kRecordSize = NOTIFYICONDATAW_V3_SIZE;
static_assert(sizeof(void*) != 4 || kRecordSize == 952);

static_assert(tray_mouse::kRButtonUp == WM_RBUTTONUP && tray_mouse::kLButtonDblClk == WM_LBUTTONDBLCLK &&
              tray_mouse::kLButtonDown == WM_LBUTTONDOWN && tray_mouse::kMouseMove == WM_MOUSEMOVE);
static_assert(tray_mouse::kContextMenu == WM_CONTEXTMENU && tray_mouse::kSelect == NIN_SELECT &&
              tray_mouse::kKeySelect == NIN_KEYSELECT && kTrayIconVersion == NOTIFYICON_VERSION);

// Where the shell shows the icon (Windows 7 on; looked up at run time).
std::optional<RECT> IconRect(const NOTIFYICONDATAW& record) {
    using GetRectFn = HRESULT(WINAPI*)(const NOTIFYICONIDENTIFIER*, RECT*);
    const auto getRect = reinterpret_cast<GetRectFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"shell32.dll"), "Shell_NotifyIconGetRect")));
    if (!getRect) return std::nullopt;
    NOTIFYICONIDENTIFIER id{};
    id.cbSize = sizeof id;
    id.hWnd = record.hWnd;
    id.uID = record.uID;
    RECT rc{};
    if (FAILED(getRect(&id, &rc))) return std::nullopt;
    return rc;
}
} // namespace

UINT TaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

const MessageEntry<CTrayIcon> CTrayIcon::kMessageTable[] = {
    MessageEntry<CTrayIcon>::Message(WM_SETTINGCHANGE, &CTrayIcon::OnSettingChange),
};

// The number is fixed while the program starts, before any broadcast of it
// can arrive.
CTrayIcon::CTrayIcon() {
    TaskbarCreatedMessage();
}

CTrayIcon::~CTrayIcon() {
    RemoveIcon();
    // Here rather than in ~CWnd: the window's last messages still reach this class.
    DestroyWindow();
}

bool CTrayIcon::CreateTrayIcon(CWnd* parent, HINSTANCE instance, HICON icon, UINT id) {
    m_hInstance = instance;
    m_hTarget = parent ? parent->GetSafeHwnd() : nullptr;
    const DWORD version = ::GetVersion();
    if (LOBYTE(LOWORD(version)) < 4) {
        m_state.m_bEnabled = false;
        return false;
    }
    m_state.m_bEnabled = true;

    // Without an own window the icon still works through the parent; only
    // the taskbar's re-creation would go unheard, so a failure is not fatal.
    const std::wstring windowClass = RegisterWindowClass(0);
    if (!windowClass.empty()) CreateEx(0, windowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);

    m_tnd = NOTIFYICONDATAW{};
    m_tnd.cbSize = kRecordSize;
    m_tnd.hWnd = parent && parent->GetSafeHwnd() ? parent->GetSafeHwnd() : m_hWnd;
    m_tnd.uID = id;
    m_tnd.hIcon = icon;
    m_tnd.uFlags = kCreationFlags;
    m_tnd.uCallbackMessage = TRAY_CALLBACK_MESSAGE;
    char16_t tip[kTipField];
    CopyTrayTip(kTrayTip, tip, std::size(tip));
    std::copy(std::begin(tip), std::end(tip), m_tnd.szTip);

    const bool added = ::Shell_NotifyIconW(NIM_ADD, &m_tnd) != FALSE;
    m_state.Created(added);
    if (added) SetIconVersion();
    return added;
}

bool CTrayIcon::ChangeIcon(HICON icon) {
    m_tnd.hIcon = icon;
    if (!m_state.WantsReAdd()) return false;
    m_tnd.uFlags = NIF_ICON;
    const bool changed = ::Shell_NotifyIconW(NIM_MODIFY, &m_tnd) != FALSE;
    m_tnd.uFlags = kCreationFlags;
    return changed;
}

LRESULT CTrayIcon::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_tnd.uCallbackMessage != 0 && msg == m_tnd.uCallbackMessage)
        return HandleTrayMessage(wParam, lParam);
    // A registered number cannot stand in a constant message table.
    if (const UINT taskbarCreated = TaskbarCreatedMessage(); taskbarCreated != 0 && msg == taskbarCreated) {
        ReAddIcon();
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CTrayIcon::OnMessageTable(const Message& m, LRESULT& result) {
    return DispatchTable(*this, kMessageTable, m, result) || CWnd::OnMessageTable(m, result);
}

LRESULT CTrayIcon::OnSettingChange(WPARAM wParam, LPARAM) {
    const LRESULT result = Default();
    // A moved or resized taskbar may have dropped the icon.
    if (wParam == SPI_SETWORKAREA) ReAddIcon();
    return result;
}

void CTrayIcon::ReAddIcon() {
    if (!m_state.WantsReAdd()) return;
    m_tnd.uFlags = kCreationFlags;
    bool shown = ::Shell_NotifyIconW(NIM_ADD, &m_tnd) != FALSE;
    // The shell refuses to add an icon it still shows, which is the usual
    // case after a work-area change; an accepted update tells that apart from
    // a lost icon, so the refusal does not stop the re-adds for good.
    if (!shown) shown = ::Shell_NotifyIconW(NIM_MODIFY, &m_tnd) != FALSE;
    m_state.ReAdded(shown);
    if (shown) SetIconVersion();
}

void CTrayIcon::SetIconVersion() {
    NOTIFYICONDATAW record = m_tnd;
    record.uVersion = NOTIFYICON_VERSION;
    // A shell that refuses speaks the old messages: the mouse still works.
    ::Shell_NotifyIconW(NIM_SETVERSION, &record);
}

void CTrayIcon::RemoveIcon() {
    if (!m_state.WantsDelete()) return;
    m_tnd.uFlags = 0;
    m_state.Deleted(::Shell_NotifyIconW(NIM_DELETE, &m_tnd) != FALSE);
}

LRESULT CTrayIcon::HandleTrayMessage(WPARAM wParam, LPARAM lParam) {
    switch (m_menuRequests.Decide(wParam, m_tnd.uID, m_hTarget != nullptr, static_cast<uint64_t>(lParam))) {
    case TrayAction::NotOurs:
        return 0;
    case TrayAction::ShowMenu:
        return ShowTrayMenu(false);
    case TrayAction::KeyMenu:
        return ShowTrayMenu(true);
    case TrayAction::OpenDefault:
        return PostDefaultCommand();
    case TrayAction::None:
        break;
    }
    return 1;
}

void CTrayIcon::PrepareTrayMenu(HMENU) {}

LRESULT CTrayIcon::ShowTrayMenu(bool fromKeyboard) {
    const UniqueHmenu menu(::LoadMenuW(m_hInstance, MAKEINTRESOURCEW(m_tnd.uID)));
    if (!menu) return 0;
    const HMENU popup = ::GetSubMenu(menu.get(), 0);
    if (!popup) return 0;
    ::SetMenuDefaultItem(popup, m_nDefaultMenuItem, TRUE);
    PrepareTrayMenu(popup);

    POINT cursor{};
    ::GetCursorPos(&cursor);
    UINT align = 0;
    if (fromKeyboard) {
        if (const std::optional<RECT> icon = IconRect(m_tnd)) {
            // Opening upwards from the icon's top-left corner, as the taskbar's own menus do.
            cursor = {icon->left, icon->top};
            align = TPM_BOTTOMALIGN;
        }
    }
    // Without the foreground the menu would not close when the user clicks
    // elsewhere, and without the posted WM_NULL it could not be opened again
    // at once: the known rules for menus of notification icons.
    ::SetForegroundWindow(m_hTarget);
    ::TrackPopupMenu(popup, align, cursor.x, cursor.y, 0, m_hTarget, nullptr);
    ::PostMessageW(m_hTarget, WM_NULL, 0, 0);
    // The keyboard goes back to the icon; a shell that cannot, leaves it
    // where it is.
    if (fromKeyboard) ::Shell_NotifyIconW(NIM_SETFOCUS, &m_tnd);
    return 1;
}

LRESULT CTrayIcon::PostDefaultCommand() {
    ::SetForegroundWindow(m_hTarget);
    const UniqueHmenu menu(::LoadMenuW(m_hInstance, MAKEINTRESOURCEW(m_tnd.uID)));
    if (!menu) return 0;
    const HMENU popup = ::GetSubMenu(menu.get(), 0);
    if (!popup) return 0;
    const UINT command = ::GetMenuItemID(popup, static_cast<int>(m_nDefaultMenuItem));
    ::PostMessageW(m_hTarget, WM_COMMAND, command, 0);
    return 1;
}
