#include "framework/resources.h"

std::wstring LoadStringResource(HINSTANCE instance, UINT id) {
    // With a zero size LoadStringW hands out a pointer into the resource itself.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(instance, id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0 || !text) return {};
    return std::wstring(text, static_cast<size_t>(length));
}
