/*
 * Answers commands that look at another program's windows from outside, and reads or changes two
 * system-wide accessibility settings. RunAccessCommand picks a helper by name, and the helper
 * returns its answer as JSON text. Alerts take two steps: alert_hook installs an event hook, whose
 * callback adds to a shared list while the thread handles messages, and alerts prints that list.
 * Without alert_hook first, the list stays empty. The hook, the list and the COM apartment are set
 * up on first use and kept.
 */
#include "access_commands.h"

#include "json.h"
#include "window_query.h"

#include <objbase.h>
#include <oleacc.h>

#include <stdexcept>
#include <vector>

namespace {

struct Alert {
    HWND hwnd;
    LONG object;
    LONG child;
    DWORD pid;
};

// Filled by OnWinEvent and read by AlertList. An out-of-context hook calls back on the thread that
// installed it, so with one thread no lock is needed.
std::vector<Alert>& Alerts() {
    static std::vector<Alert> alerts;
    return alerts;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    // The process is looked up now, because the window may be gone by the time the alerts are
    // listed.
    if (event == EVENT_SYSTEM_ALERT) Alerts().push_back({hwnd, object, child, WindowProcess(hwnd)});
}

std::string AlertHook() {
    static HWINEVENTHOOK hook = nullptr;
    // A second call keeps the first hook, so an alert is not recorded twice. After a failure the
    // handle is still null and the next call tries again.
    if (!hook)
        hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnWinEvent, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (!hook) throw std::runtime_error("SetWinEventHook failed");
    return json::Null();
}

std::string AlertList() {
    std::vector<std::string> out;
    for (const Alert& a : Alerts())
        out.push_back(json::Obj({{"hwnd", json::Handle(a.hwnd)},
                                 {"object", json::Num(a.object)},
                                 {"child", json::Num(a.child)},
                                 {"pid", json::Num(a.pid)}}));
    return json::Arr(out);
}

std::string WindowTitle(HWND window) {
    wchar_t text[1024] = {};
    // At most 1023 characters fit beside the terminator; a longer title is cut. An empty title and
    // a failed call both give an empty string.
    const int length = GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return json::Str(std::wstring(text, static_cast<size_t>(length > 0 ? length : 0)));
}

std::string Hr(HRESULT hr) {
    // Going through unsigned long keeps the code positive: E_ACCESSDENIED, 0x80070005, prints as
    // 2147942405 instead of a negative number.
    return json::Num(static_cast<long long>(static_cast<unsigned long>(hr)));
}

std::string Accessible(HWND window) {
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)com; // the driver's one thread stays in its apartment until it ends
    IAccessible* object = nullptr;
    const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                  reinterpret_cast<void**>(&object));
    if (FAILED(hr) || !object)
        return json::Obj({{"hr", Hr(hr)}, {"role", json::Null()}, {"name", json::Null()}});
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    const HRESULT roleHr = object->get_accRole(self, &role);
    // A role may also come back as a string; only a numeric one is reported, and anything else
    // becomes null.
    const std::string roleJson = SUCCEEDED(roleHr) && role.vt == VT_I4 ? json::Num(role.lVal) : json::Null();
    VariantClear(&role);
    BSTR name = nullptr;
    const HRESULT nameHr = object->get_accName(self, &name);
    const std::string nameJson =
        SUCCEEDED(nameHr) && name ? json::Str(std::wstring(name, SysStringLen(name))) : json::Null();
    SysFreeString(name);
    object->Release();
    return json::Obj({{"hr", Hr(hr)},
                      {"role", roleJson},
                      {"role_hr", Hr(roleHr)},
                      {"name", nameJson},
                      {"name_hr", Hr(nameHr)}});
}

std::string SpiGet(const std::wstring& name) {
    if (name == L"client_area_animation") {
        BOOL on = FALSE;
        if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &on, 0))
            return json::Obj({{"ok", json::Bool(false)}, {"error", json::Num(GetLastError())}});
        return json::Obj({{"ok", json::Bool(true)}, {"value", json::Num(on ? 1 : 0)}});
    }
    if (name == L"high_contrast") {
        // The structure must carry its own size in its first field before the call, or the call
        // fails.
        HIGHCONTRASTW hc{sizeof hc, 0, nullptr};
        if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0))
            return json::Obj({{"ok", json::Bool(false)}, {"error", json::Num(GetLastError())}});
        return json::Obj(
            {{"ok", json::Bool(true)}, {"value", json::Num((hc.dwFlags & HCF_HIGHCONTRASTON) ? 1 : 0)}});
    }
    throw std::runtime_error("unknown setting");
}

std::string SpiSet(const std::wstring& name, long long value) {
    BOOL ok = FALSE;
    if (name == L"client_area_animation") {
        // This setting takes the value in the pointer argument itself, not the address of a
        // variable; a nonzero value becomes 1.
        ok = SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0,
                                   reinterpret_cast<PVOID>(static_cast<INT_PTR>(value != 0)),
                                   SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    } else if (name == L"high_contrast") {
        HIGHCONTRASTW hc{sizeof hc, value ? static_cast<DWORD>(HCF_HIGHCONTRASTON) : 0u, nullptr};
        ok = SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof hc, &hc, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    } else {
        throw std::runtime_error("unknown setting");
    }
    return json::Obj({{"ok", json::Bool(ok != FALSE)}, {"error", json::Num(ok ? 0 : GetLastError())}});
}

} // namespace

bool RunAccessCommand(const std::wstring& name, const Args& args, std::string& result) {
    if (name == L"window_title")
        result = WindowTitle(args.Window(0));
    else if (name == L"accessible")
        result = Accessible(args.Window(0));
    else if (name == L"alert_hook")
        result = AlertHook();
    else if (name == L"alerts")
        result = AlertList();
    else if (name == L"spi_get")
        result = SpiGet(args.Text(0));
    else if (name == L"spi_set")
        result = SpiSet(args.Text(0), args.Int(1));
    else
        return false;
    return true;
}
