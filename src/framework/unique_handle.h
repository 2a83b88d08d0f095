#pragma once
#include <windows.h>

#include <commctrl.h>

#include <utility>

// One owner per handle: frees it on destruction, moves but never copies.
// Close is a function taking the handle; a null handle is never closed.
template <class H, auto Close> class Unique {
  public:
    Unique() = default;
    explicit Unique(H h) : m_h(h) {}
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : m_h(std::exchange(other.m_h, H{})) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(std::exchange(other.m_h, H{}));
        return *this;
    }
    ~Unique() { reset(); }

    H get() const { return m_h; }
    explicit operator bool() const { return m_h != H{}; }

    // Takes ownership of h, freeing the handle held before.
    void reset(H h = H{}) {
        H old = std::exchange(m_h, h);
        if (old != H{}) Close(old);
    }
    // Gives up ownership without freeing.
    [[nodiscard]] H release() { return std::exchange(m_h, H{}); }

  private:
    H m_h{};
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
} // namespace unique_detail

using UniqueHwnd = Unique<HWND, ::DestroyWindow>;
using UniqueHkey = Unique<HKEY, unique_detail::CloseKey>;
using UniqueHicon = Unique<HICON, ::DestroyIcon>;
using UniqueHcursor = Unique<HCURSOR, ::DestroyCursor>;
using UniqueHmenu = Unique<HMENU, ::DestroyMenu>;
using UniqueHbrush = Unique<HBRUSH, unique_detail::DeleteGdiObject>;
using UniqueHfont = Unique<HFONT, unique_detail::DeleteGdiObject>;
using UniqueHbitmap = Unique<HBITMAP, unique_detail::DeleteGdiObject>;
using UniqueHpen = Unique<HPEN, unique_detail::DeleteGdiObject>;
using UniqueHrgn = Unique<HRGN, unique_detail::DeleteGdiObject>;
using UniqueHdc = Unique<HDC, ::DeleteDC>; // memory DCs from CreateCompatibleDC
using UniqueHimagelist = Unique<HIMAGELIST, unique_detail::ReleaseImageList>;
using UniqueHandle = Unique<HANDLE, ::CloseHandle>;
