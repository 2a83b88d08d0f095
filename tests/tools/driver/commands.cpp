/*
 * Maps a command name to the code that runs it and returns the answer as JSON text. RunCommand
 * looks in a fixed table first and then offers the name to the shell, file, popup and access
 * groups in turn. The handlers share one signature, so the table can mix named functions with
 * short lambdas; only those that start, query or kill processes use the ProcessTable. A handler
 * reports failure by throwing, while null, 0 or false is an ordinary answer such as "nothing
 * found". Structures that a window message fills or reads by pointer go through a RemoteBuffer.
 */
#include "commands.h"

#include "access_commands.h"

#include "file_commands.h"
#include "input.h"
#include "json.h"
#include "list_view.h"
#include "popup_commands.h"
#include "registry.h"
#include "remote_buffer.h"
#include "shell_commands.h"
#include "version_info.h"
#include "window_query.h"

#include <commctrl.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

using Handler = std::function<std::string(const Args&, ProcessTable&)>;

std::string Windows(const std::vector<HWND>& windows) {
    std::vector<std::string> out;
    for (HWND window : windows)
        out.push_back(WindowJson(window));
    return json::Arr(out);
}

// The text must match exactly, and the class too if a nonempty one is given. The first match in
// the order of AllWindows wins. With no match the answer is 0, not null or an error.
std::string Find(const Args& args, ProcessTable&) {
    const DWORD pid = static_cast<DWORD>(args.Int(0));
    const std::wstring& text = args.Text(1);
    const std::wstring className = args.Size() > 2 ? args.Text(2) : L"";
    for (HWND window : AllWindows(pid))
        if (WindowText(window) == text && (className.empty() || WindowClass(window) == className))
            return json::Handle(window);
    return json::Num(0);
}

std::string ListRows(const Args& args, ProcessTable&) {
    std::vector<std::string> out;
    for (const ListRow& row : ReadListRows(args.Window(0))) {
        std::vector<std::string> texts;
        for (const std::wstring& text : row.texts)
            texts.push_back(json::Str(text));
        out.push_back(json::Obj({{"texts", json::Arr(texts)}, {"image", json::Num(row.image)}}));
    }
    return json::Arr(out);
}

std::string ListColumns(const Args& args, ProcessTable&) {
    std::vector<std::string> out;
    for (const ListColumn& column : ReadListColumns(args.Window(0)))
        out.push_back(json::Obj({{"text", json::Str(column.text)},
                                 {"width", json::Num(column.width)},
                                 {"rect", json::Rect(column.screenRect)}}));
    return json::Arr(out);
}

// Gives one row the same shape as an entry of list_rows, so both commands can be read alike.
std::string RowJson(const ListRow& row) {
    std::vector<std::string> texts;
    for (const std::wstring& text : row.texts)
        texts.push_back(json::Str(text));
    return json::Obj({{"texts", json::Arr(texts)}, {"image", json::Num(row.image)}});
}

// The first selected row: its index, texts and image, or null.
std::string ListSelected(const Args& args, ProcessTable&) {
    const HWND list = args.Window(0);
    // Starting at -1 makes the search include row 0. The message carries only numbers, so no
    // remote buffer is needed, and the list answers -1 when no row is selected.
    const int row =
        static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0) return json::Null();
    return json::Obj({{"row", json::Num(row)}, {"item", RowJson(ReadListRow(list, row))}});
}

std::string ListStateJson(const Args& args, ProcessTable&) {
    const ListState state = ReadListState(args.Window(0));
    std::vector<std::string> selected;
    for (int row : state.selected)
        selected.push_back(json::Num(row));
    return json::Obj({{"count", json::Num(state.count)},
                      {"selected", json::Arr(selected)},
                      {"focused", json::Num(state.focused)},
                      {"top", json::Num(state.top)},
                      {"per_page", json::Num(state.perPage)}});
}

// The two message parameters are plain numbers and default to 0. A window that hangs or takes
// longer than 10 seconds ends in an error, so it cannot block the driver for good.
std::string Send(const Args& args, ProcessTable&) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(args.Window(0), static_cast<UINT>(args.Int(1)),
                             static_cast<WPARAM>(args.IntOr(2, 0)), static_cast<LPARAM>(args.IntOr(3, 0)),
                             SMTO_ABORTIFHUNG, 10000, &result))
        throw std::runtime_error("SendMessage failed or timed out");
    // The result goes through a signed type, so a message that answers -1 prints as -1 and not as
    // a huge positive number.
    return json::Num(static_cast<long long>(static_cast<LONG_PTR>(result)));
}

// WM_DPICHANGED as Windows sends it when a window moves to a monitor of
// another DPI: the new DPI, and the suggested window rectangle in the
// target's memory. Returns the message's result.
std::string SendDpiChanged(const Args& args, ProcessTable&) {
    const HWND window = args.Window(0);
    // One DPI serves both axes, as the message carries it in the low and the high word: 144 gives
    // 0x00900090.
    const auto dpi = static_cast<WORD>(args.Int(1));
    // Arguments 2 to 5 are left, top, right and bottom, in that order.
    const RECT suggested{static_cast<LONG>(args.Int(2)), static_cast<LONG>(args.Int(3)),
                         static_cast<LONG>(args.Int(4)), static_cast<LONG>(args.Int(5))};
    // The message carries a pointer that the target follows, so the rectangle must lie in the
    // target's memory. The buffer has to live until the send returns, which is why it is a local
    // of this function.
    RemoteBuffer buffer(window, sizeof suggested);
    buffer.Write(&suggested, sizeof suggested);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                             reinterpret_cast<LPARAM>(buffer.At()), SMTO_ABORTIFHUNG, 10000, &result))
        throw std::runtime_error("WM_DPICHANGED failed or timed out");
    return json::Num(static_cast<long long>(static_cast<LONG_PTR>(result)));
}

// The rectangle of a list row's image (LVM_GETITEMRECT with LVIR_ICON), in
// the list's client coordinates: as wide as the list's small images.
std::string ListIconRect(const Args& args, ProcessTable&) {
    const HWND list = args.Window(0);
    // The field left is used both ways: it tells the list which part of the row is wanted, and the
    // list then overwrites it with the real left edge. So the rectangle is written before the
    // message and read back after it.
    RECT rc{LVIR_ICON, 0, 0, 0};
    RemoteBuffer buffer(list, sizeof rc);
    buffer.Write(&rc, sizeof rc);
    if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(args.Int(1)),
                      reinterpret_cast<LPARAM>(buffer.At())))
        throw std::runtime_error("LVM_GETITEMRECT failed");
    buffer.Read(&rc, sizeof rc);
    return json::Rect(rc);
}

// True means only that the message was queued; the window may not have handled it yet. Use the
// send command when the result matters.
std::string Post(const Args& args, ProcessTable&) {
    return json::Bool(PostMessageW(args.Window(0), static_cast<UINT>(args.Int(1)),
                                   static_cast<WPARAM>(args.IntOr(2, 0)),
                                   static_cast<LPARAM>(args.IntOr(3, 0))));
}

std::string Focus(const Args& args, ProcessTable&) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo refuses a structure whose size field is not set.
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(args.Window(0), nullptr);
    // The test for thread 0 matters: with 0, GetGUIThreadInfo reports on the foreground thread, so
    // a window that does not exist would give another window's focus.
    if (!thread || !GetGUIThreadInfo(thread, &info)) throw std::runtime_error("GetGUIThreadInfo failed");
    return json::Obj({{"focus", json::Handle(info.hwndFocus)},
                      {"active", json::Handle(info.hwndActive)},
                      {"capture", json::Handle(info.hwndCapture)}});
}

// The primary monitor's area without the taskbar and docked bars, in screen coordinates.
std::string WorkArea(const Args&, ProcessTable&) {
    RECT rc{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0))
        throw std::runtime_error("SPI_GETWORKAREA failed");
    return json::Rect(rc);
}

std::string Layered(const Args& args, ProcessTable&) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // The call fails for a window that is not layered, and for one whose attributes were not set
    // through SetLayeredWindowAttributes; both give null. The flags tell whether the colour key,
    // the alpha or both are in force.
    if (!GetLayeredWindowAttributes(args.Window(0), &key, &alpha, &flags)) return json::Null();
    return json::Obj({{"key", json::Num(key)}, {"alpha", json::Num(alpha)}, {"flags", json::Num(flags)}});
}

std::string Tray(const Args&, ProcessTable&) {
    // The class names belong to Wine's X11 driver, so null is the normal answer where its
    // standalone tray window does not exist.
    HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    if (!tray) return json::Null();
    std::vector<HWND> icons;
    // Each search starts after the icon found last, and a null result ends the loop.
    for (HWND icon = FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr); icon;
         icon = FindWindowExW(tray, icon, L"__winex11_tray_icon", nullptr))
        icons.push_back(icon);
    return json::Obj({{"window", WindowJson(tray)}, {"icons", Windows(icons)}});
}

// Bounding box of the points of a window that hit-test as the given code
// (HTCLOSE, HTCAPTION...). The caption's buttons sit in the top-right corner:
// only that corner is scanned, every second pixel, so that the scan stays
// short.
std::string FindHit(const Args& args, ProcessTable&) {
    const HWND window = args.Window(0);
    // Kept signed, because some hit-test codes are negative, such as HTTRANSPARENT, which is -1.
    const LRESULT code = static_cast<LRESULT>(args.Int(1));
    const int width = static_cast<int>(args.IntOr(2, 96));
    const int height = static_cast<int>(args.IntOr(3, 48));
    RECT rc{};
    if (!GetWindowRect(window, &rc)) throw std::runtime_error("no such window");
    // The box starts inside out, so the first hit sets all four edges. If left keeps its start
    // value, no point matched.
    RECT found{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    // With the default corner of 96 by 48 pixels, this sends at most 48 times 24, or 1152
    // messages. Larger sizes slow the scan in proportion to their area. The tests against rc keep
    // the scan inside a window smaller than the corner.
    for (int y = rc.top; y < rc.bottom && y < rc.top + height; y += 2) {
        for (int x = rc.right - 1; x >= rc.left && x >= rc.right - width; x -= 2) {
            DWORD_PTR hit = 0;
            // WM_NCHITTEST takes screen coordinates, which is what GetWindowRect gave, so no
            // conversion is needed.
            if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit))
                throw std::runtime_error("WM_NCHITTEST failed");
            if (static_cast<LRESULT>(hit) != code) continue;
            found.left = std::min<LONG>(found.left, x);
            found.top = std::min<LONG>(found.top, y);
            // Right and bottom lie one past the last hit, as in other Windows rectangles. Since
            // every second pixel is skipped, an edge of the box can fall one pixel short of the
            // real one.
            found.right = std::max<LONG>(found.right, x + 1);
            found.bottom = std::max<LONG>(found.bottom, y + 1);
        }
    }
    if (found.left == LONG_MAX) return json::Null();
    return json::Rect(found);
}

// Watches a process's window with the given text from the moment it exists,
// sampling its visibility every millisecond, until `ms` milliseconds after it
// appeared: shows the eye could catch are not missed between two commands.
std::string WatchVisible(const Args& args, ProcessTable&) {
    const DWORD pid = static_cast<DWORD>(args.Int(0));
    const std::wstring& text = args.Text(1);
    const DWORD span = static_cast<DWORD>(args.Int(2));
    const DWORD start = GetTickCount();
    HWND window = nullptr;
    DWORD found = 0, samples = 0, visibleSamples = 0;
    long long firstVisible = -1;
    while (true) {
        // Tick differences are taken in unsigned arithmetic, so they stay right even if the
        // counter wraps to 0 during the watch.
        const DWORD now = GetTickCount();
        if (!window) {
            // There is no break, so if several windows carry the text, the last one listed is
            // watched.
            for (HWND candidate : AllWindows(pid))
                if (WindowText(candidate) == text) window = candidate;
            // The clock for the span starts here, not at the start of the command. Waiting for the
            // window to appear has its own limit of 30 seconds; when that runs out, the answer has
            // 0 samples and a first_visible_ms of -1.
            if (window)
                found = now;
            else if (now - start > 30000)
                break;
        }
        if (window) {
            // The first sample is taken in the same round that finds the window, so even a span of
            // 0 gives one sample.
            ++samples;
            if (IsWindowVisible(window)) {
                ++visibleSamples;
                // Only the first visible sample sets this: a window found at tick 1000 and first
                // seen visible at 1016 gives 16. A window that is not seen visible keeps -1.
                if (firstVisible < 0) firstVisible = now - found;
            }
            if (now - found >= span) break;
        }
        // Gives up the processor between rounds, so that the watched program can run.
        Sleep(1);
    }
    return json::Obj({{"hwnd", json::Handle(window)},
                      {"samples", json::Num(samples)},
                      {"visible_samples", json::Num(visibleSamples)},
                      {"first_visible_ms", json::Num(firstVisible)}});
}

// Built on the first call and shared afterwards. Names match exactly, including case. A name
// listed here hides the same name in the groups that RunCommand asks later.
const std::map<std::wstring, Handler>& Table() {
    static const std::map<std::wstring, Handler> table = {
        {L"ping", [](const Args&, ProcessTable&) { return json::Str(std::string("pong")); }},
        {L"spawn",
         [](const Args& a, ProcessTable& p) {
             // Only the first argument is required; the other two become empty strings when
             // missing.
             return json::Num(
                 p.Spawn(a.Text(0), a.Size() > 1 ? a.Text(1) : L"", a.Size() > 2 ? a.Text(2) : L""));
         }},
        {L"exit_code",
         [](const Args& a, ProcessTable& p) {
             auto code = p.ExitCode(static_cast<DWORD>(a.Int(0)));
             // Null keeps "no exit code" apart from an exit code of 0.
             return code ? json::Num(*code) : json::Null();
         }},
        {L"kill",
         [](const Args& a, ProcessTable& p) {
             p.Kill(static_cast<DWORD>(a.Int(0)));
             return json::Null();
         }},
        {L"windows",
         [](const Args& a, ProcessTable&) { return Windows(AllWindows(static_cast<DWORD>(a.Int(0)))); }},
        {L"find", Find},
        {L"info", [](const Args& a, ProcessTable&) { return WindowJson(a.Window(0)); }},
        {L"children", [](const Args& a, ProcessTable&) { return Windows(ChildWindows(a.Window(0))); }},
        {L"child",
         [](const Args& a, ProcessTable&) {
             // GetDlgItem looks for the control identifier among the window's direct children
             // only; the children command lists windows instead.
             return json::Handle(GetDlgItem(a.Window(0), static_cast<int>(a.Int(1))));
         }},
        {L"text", [](const Args& a, ProcessTable&) { return json::Str(WindowText(a.Window(0))); }},
        {L"list_rows", ListRows},
        {L"list_columns", ListColumns},
        {L"list_state", ListStateJson},
        {L"list_selected", ListSelected},
        {L"list_row_rect",
         [](const Args& a, ProcessTable&) {
             return json::Rect(ListRowRect(a.Window(0), static_cast<int>(a.Int(1))));
         }},
        {L"send", Send},
        {L"post", Post},
        {L"send_dpi_changed", SendDpiChanged},
        {L"list_icon_rect", ListIconRect},
        {L"click",
         [](const Args& a, ProcessTable&) {
             // The count is the fourth argument, so the button must be named before it: a
             // double-click needs x, y, "left" and 2.
             ClickMouse(static_cast<int>(a.Int(0)), static_cast<int>(a.Int(1)),
                        a.Size() > 2 ? a.Text(2) : L"left", static_cast<int>(a.IntOr(3, 1)));
             return json::Null();
         }},
        {L"move",
         [](const Args& a, ProcessTable&) {
             MoveMouse(static_cast<int>(a.Int(0)), static_cast<int>(a.Int(1)));
             return json::Null();
         }},
        {L"keys",
         [](const Args& a, ProcessTable&) {
             // The whole key sequence is a single argument; the blanks between keys are split
             // inside PressKeys.
             PressKeys(a.Text(0));
             return json::Null();
         }},
        {L"cursor",
         [](const Args&, ProcessTable&) {
             POINT pt{};
             GetCursorPos(&pt);
             return json::Arr({json::Num(pt.x), json::Num(pt.y)});
         }},
        {L"foreground", [](const Args&, ProcessTable&) { return json::Handle(GetForegroundWindow()); }},
        {L"set_foreground",
         [](const Args& a, ProcessTable&) { return json::Bool(SetForegroundWindow(a.Window(0))); }},
        {L"focus", Focus},
        {L"work_area", WorkArea},
        {L"screen",
         [](const Args&, ProcessTable&) {
             // The primary screen's size in pixels, the same metrics that input.cpp uses to scale
             // mouse positions.
             return json::Arr(
                 {json::Num(GetSystemMetrics(SM_CXSCREEN)), json::Num(GetSystemMetrics(SM_CYSCREEN))});
         }},
        {L"layered", Layered},
        {L"tray", Tray},
        {L"find_hit", FindHit},
        {L"watch_visible", WatchVisible},
        {L"acp", [](const Args&, ProcessTable&) { return json::Num(GetACP()); }},
        {L"version_info", VersionInfo},
        {L"reg_get", [](const Args& a, ProcessTable&) { return RegistryGet(a.Text(0), a.Text(1)); }},
        {L"reg_values", [](const Args& a, ProcessTable&) { return RegistryValues(a.Text(0)); }},
        {L"reg_set",
         [](const Args& a, ProcessTable&) {
             // Without a fourth argument an empty string is passed on.
             RegistrySet(a.Text(0), a.Text(1), a.Text(2), a.Size() > 3 ? a.Text(3) : L"");
             return json::Null();
         }},
        {L"reg_delete_value",
         [](const Args& a, ProcessTable&) {
             RegistryDeleteValue(a.Text(0), a.Text(1));
             return json::Null();
         }},
        {L"reg_delete_tree",
         [](const Args& a, ProcessTable&) {
             RegistryDeleteTree(a.Text(0));
             return json::Null();
         }},
    };
    return table;
}

} // namespace

// A group that does not know the name returns false and the next one is asked, so a new group must
// do the same or it would hide those after it. The result counts only after a true return.
// Exceptions from a handler pass through to the caller.
std::string RunCommand(const std::wstring& name, const Args& args, ProcessTable& processes) {
    auto found = Table().find(name);
    if (found != Table().end()) return found->second(args, processes);
    std::string result;
    if (RunShellCommand(name, args, result)) return result;
    if (RunFileCommand(name, args, result)) return result;
    if (RunPopupCommand(name, args, result)) return result;
    if (RunAccessCommand(name, args, result)) return result;
    throw std::runtime_error("unknown command");
}
