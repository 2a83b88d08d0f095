/*
 * Keeps each popup icon with its hot and pressed variants and sees that owned handles are released
 * once. Ownership moves from the caller's PopupIcon into the map entry, and painters get plain
 * handles that they do not own.
 */
#include "reminders/popup/image_manager.h"

#include <utility>

PopupIcon& PopupIcon::operator=(PopupIcon&& o) noexcept {
    // Without this test, moving an icon onto itself would release it.
    if (this != &o) {
        Reset();
        m_hIcon = std::exchange(o.m_hIcon, 0);
        m_nWidth = std::exchange(o.m_nWidth, 0);
        m_nHeight = std::exchange(o.m_nHeight, 0);
        m_pfnRelease = std::exchange(o.m_pfnRelease, nullptr);
    }
    return *this;
}

void PopupIcon::Reset() {
    if (m_hIcon && m_pfnRelease) m_pfnRelease(m_hIcon);
    m_hIcon = 0;
    m_nWidth = m_nHeight = 0;
    m_pfnRelease = nullptr;
}

PopupIconHandle CImageManagerIcon::Image(bool hot, bool pressed) const {
    if (hot && pressed && m_pressed) return m_pressed.Get();
    if ((hot || pressed) && m_hot) return m_hot.Get();
    return m_normal.Get();
}

bool CImageManager::StoreIcon(int key, PopupIcon icon, ImageKind kind) {
    if (!icon) return false;
    if (kind == ImageKind::Normal) {
        CImageManagerIcon& entry = m_icons[key];
        // The old variants belong to the replaced image, so they go with it.
        entry.m_hot.Reset();
        entry.m_pressed.Reset();
        entry.m_normal = std::move(icon);
        return true;
    }
    // Uses find, as indexing would create an entry without a normal image.
    auto it = m_icons.find(key);
    if (it == m_icons.end()) return false;
    (kind == ImageKind::Hot ? it->second.m_hot : it->second.m_pressed) = std::move(icon);
    return true;
}

const CImageManagerIcon* CImageManager::FindIcon(int key) const {
    auto it = m_icons.find(key);
    return it == m_icons.end() ? nullptr : &it->second;
}
