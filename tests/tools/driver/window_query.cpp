/*
 * Asks Windows about windows, including those of other processes, and hands the answers back as
 * text, handle lists or one JSON object. WindowJson builds its object from the three small readers
 * above it and direct Win32 queries. AllWindows passes a Collect on its own stack through
 * EnumWindows to AddTopLevel, which filters by process and fills the result vector. Nothing is
 * kept between calls, so each answer is a snapshot.
 */
#include "window_query.h"

#include "json.h"

std::wstring WindowText(HWND window) {
    // WM_GETTEXT copies across processes; a timeout keeps a hung target from hanging us.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
    // The length leaves out the terminator, while the size given to WM_GETTEXT counts it, hence
    // one more.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    // Cuts off the terminator and whatever was not filled: 5 characters arrive in a buffer of 6
    // and leave a string of 5.
    text.resize(copied);
    return text;
}

std::wstring WindowClass(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

DWORD WindowProcess(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::string WindowJson(HWND window) {
    if (!IsWindow(window)) return json::Obj({{"hwnd", json::Handle(window)}, {"exists", json::Bool(false)}});
    RECT rect{};
    GetWindowRect(window, &rect);
    RECT client{};
    GetClientRect(window, &client);
    // Two points, because a RECT is its top-left and bottom-right corner in a row. This turns
    // client coordinates into screen coordinates, comparable with rect.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return json::Obj({
        {"hwnd", json::Handle(window)},
        {"exists", json::Bool(true)},
        {"class", json::Str(WindowClass(window))},
        {"text", json::Str(WindowText(window))},
        {"id", json::Num(GetDlgCtrlID(window))},
        {"pid", json::Num(WindowProcess(window))},
        {"style", json::Num(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)))},
        {"exstyle", json::Num(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)))},
        {"visible", json::Bool(IsWindowVisible(window))},
        {"enabled", json::Bool(IsWindowEnabled(window))},
        {"iconic", json::Bool(IsIconic(window))},
        {"rect", json::Rect(rect)},
        {"client", json::Rect(client)},
        {"parent", json::Handle(GetAncestor(window, GA_PARENT))},
        {"owner", json::Handle(GetWindow(window, GW_OWNER))},
    });
}

namespace {

struct Collect {
    DWORD pid;
    std::vector<HWND>* out;
};

BOOL CALLBACK AddChild(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

BOOL CALLBACK AddTopLevel(HWND window, LPARAM param) {
    auto* collect = reinterpret_cast<Collect*>(param);
    if (collect->pid == 0 || WindowProcess(window) == collect->pid) collect->out->push_back(window);
    // Another process's window may hold ours as children (not here, but cheap to allow).
    std::vector<HWND> children;
    // EnumChildWindows also visits grandchildren and deeper, so no recursion is needed here. Each
    // one is tested by its own process, whatever its top-level window's is.
    EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children)
        if (collect->pid == 0 || WindowProcess(child) == collect->pid) collect->out->push_back(child);
    return TRUE;
}

} // namespace

std::vector<HWND> AllWindows(DWORD pid) {
    std::vector<HWND> out;
    Collect collect{pid, &out};
    EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&collect));
    return out;
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> out;
    // Direct children only, from the top of the Z order down, unlike the full descent in
    // AllWindows.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        out.push_back(child);
    return out;
}
