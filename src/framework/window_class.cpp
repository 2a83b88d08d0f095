/*
 * Derives a class name from the requested attributes and registers that class with
 * FrameworkWindowProc unless the process already has it.
 */
#include "framework/window_class.h"

#include <cwchar>

#include "framework/wnd.h"

std::wstring RegisterWindowClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // The attributes make the name, so equal requests share one class.
    wchar_t name[96];
    // Style 3 with no handles gives "Fennora:3:0:0:0". The longest name takes 8 + 8 + 3 * 17 = 67
    // characters, so 96 leave room for the terminator.
    std::swprintf(name, sizeof name / sizeof name[0], L"Fennora:%x:%llx:%llx:%llx", classStyle,
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(cursor)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(background)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(icon)));
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (::GetClassInfoExW(instance, name, &wc)) return name;

    // The lookup had wc as its output, so it is cleared before being filled.
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &FrameworkWindowProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc)) return {};
    return name;
}
