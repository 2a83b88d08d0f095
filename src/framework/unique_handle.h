#pragma once
#include <windows.h>

#include <commctrl.h>

#include <utility>

// One owner per handle: frees it on destruction, moves but never copies.
// Close is a function taking the handle. Invalid, when given, is a function
// returning the value that means "no handle" for this kind, for kinds where
// that is not null; such a handle is never closed.
template <class H, auto Close, H (*Invalid)() = nullptr> class Unique {
  public:
    Unique() = default;
    explicit Unique(H h) : m_h(h) {}
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : m_h(std::exchange(other.m_h, None())) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(std::exchange(other.m_h, None()));
        return *this;
    }
    ~Unique() { reset(); }

    H get() const { return m_h; }
    explicit operator bool() const { return m_h != None(); }

    // Takes ownership of h, freeing the handle held before.
    void reset(H h = None()) {
        H old = std::exchange(m_h, h);
        if (old != None()) Close(old);
    }

  private:
    static H None() {
        if constexpr (Invalid == nullptr)
            return H{};
        else
            return Invalid();
    }

    H m_h = None();
};

namespace unique_detail {
inline void DeleteGdiObject(HGDIOBJ h) {
    ::DeleteObject(h);
}
inline void CloseKey(HKEY h) {
    ::RegCloseKey(h);
}
inline void ReleaseImageList(HIMAGELIST h) {
    ::ImageList_Destroy(h);
}
// CreateFileW's failure value, which no constant expression can name.
inline HANDLE InvalidFileHandle() {
    return INVALID_HANDLE_VALUE;
}
} // namespace unique_detail

using UniqueHwnd = Unique<HWND, ::DestroyWindow>;
using UniqueHkey = Unique<HKEY, unique_detail::CloseKey>;
using UniqueHicon = Unique<HICON, ::DestroyIcon>;
using UniqueHmenu = Unique<HMENU, ::DestroyMenu>;
using UniqueHbrush = Unique<HBRUSH, unique_detail::DeleteGdiObject>;
using UniqueHfont = Unique<HFONT, unique_detail::DeleteGdiObject>;
using UniqueHbitmap = Unique<HBITMAP, unique_detail::DeleteGdiObject>;
using UniqueHdc = Unique<HDC, ::DeleteDC>; // memory DCs from CreateCompatibleDC
using UniqueHimagelist = Unique<HIMAGELIST, unique_detail::ReleaseImageList>;
using UniqueHmodule = Unique<HMODULE, ::FreeLibrary>; // from LoadLibraryW
// Kernel handles that are null on failure: processes, threads.
using UniqueHandle = Unique<HANDLE, ::CloseHandle>;
// Files from CreateFileW, which fails with INVALID_HANDLE_VALUE.
using UniqueFileHandle = Unique<HANDLE, ::CloseHandle, unique_detail::InvalidFileHandle>;
