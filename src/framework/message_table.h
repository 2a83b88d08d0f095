#pragma once
#include <windows.h>

#include <cstddef>

// A window message as the window procedure received it.
struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A parent hands WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* on to the child
// control that sent them, if that child is one of ours, as this offset plus
// the message. The child may handle it or decline.
constexpr UINT kReflectBase = 0xBC00;
constexpr UINT Reflected(UINT msg) {
    return kReflectBase + msg;
}

// One row of a class's message table. Tables are searched in order, the most
// derived class first; the first matching row handles the message.
//  - a message row matches the message number and gets (wParam, lParam);
//  - a command row matches WM_COMMAND with its id and notification code, where
//    menus and accelerators (no control window) count as code 0;
//  - a notify row matches WM_NOTIFY with its control id and code and gets the
//    notification's header.
template <class T> struct MessageEntry {
    UINT msg = 0;
    UINT code = 0;
    UINT id = 0;
    LRESULT (T::*onMessage)(WPARAM, LPARAM) = nullptr;
    void (T::*onCommand)() = nullptr;
    LRESULT (T::*onNotify)(const NMHDR&) = nullptr;

    static constexpr MessageEntry Message(UINT msg, LRESULT (T::*handler)(WPARAM, LPARAM)) {
        return {msg, 0, 0, handler, nullptr, nullptr};
    }
    // A menu, accelerator or posted command.
    static constexpr MessageEntry Command(UINT id, void (T::*handler)()) {
        return {WM_COMMAND, 0, id, nullptr, handler, nullptr};
    }
    // A control's notification in WM_COMMAND (BN_CLICKED, EN_CHANGE, STN_CLICKED...).
    static constexpr MessageEntry Control(UINT code, UINT id, void (T::*handler)()) {
        return {WM_COMMAND, code, id, nullptr, handler, nullptr};
    }
    // A control's notification in WM_NOTIFY (NM_DBLCLK, LVN_KEYDOWN...).
    static constexpr MessageEntry Notify(UINT code, UINT id, LRESULT (T::*handler)(const NMHDR&)) {
        return {WM_NOTIFY, code, id, nullptr, nullptr, handler};
    }
};

// Runs the first row of table that matches m; false when none does.
template <class T, size_t N>
bool DispatchTable(T& self, const MessageEntry<T> (&table)[N], const Message& m, LRESULT& result) {
    for (const MessageEntry<T>& e : table) {
        if (e.msg != m.msg) continue;
        if (m.msg == WM_COMMAND) {
            const UINT code = m.lParam ? HIWORD(m.wParam) : 0;
            if (LOWORD(m.wParam) != e.id || code != e.code) continue;
            (self.*e.onCommand)();
            result = 0;
            return true;
        }
        if (e.onNotify) {
            const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
            if (header->idFrom != e.id || header->code != e.code) continue;
            result = (self.*e.onNotify)(*header);
            return true;
        }
        result = (self.*e.onMessage)(m.wParam, m.lParam);
        return true;
    }
    return false;
}
