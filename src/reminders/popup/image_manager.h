#pragma once
#include <map>
#include <utility>

#include "reminders/popup/popup_canvas.h"

// One icon image, released through the platform's release function when the
// owner ends; without a release function it is borrowed (a shared icon).
class PopupIcon {
  public:
    using ReleaseFn = void (*)(PopupIconHandle);

    PopupIcon() = default;
    PopupIcon(PopupIconHandle handle, int width, int height, ReleaseFn release)
        : m_hIcon(handle), m_nWidth(width), m_nHeight(height), m_pfnRelease(release) {}
    PopupIcon(const PopupIcon&) = delete;
    PopupIcon& operator=(const PopupIcon&) = delete;
    PopupIcon(PopupIcon&& o) noexcept { *this = std::move(o); }
    PopupIcon& operator=(PopupIcon&& o) noexcept;
    ~PopupIcon() { Reset(); }

    PopupIconHandle Get() const { return m_hIcon; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    explicit operator bool() const { return m_hIcon != 0; }
    void Reset();

  private:
    PopupIconHandle m_hIcon = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    ReleaseFn m_pfnRelease = nullptr;
};

enum class ImageKind { Normal, Hot, Pressed };

// The images of one icon: normal, and optionally hot and pressed.
class CImageManagerIcon {
  public:
    // The image to draw: pressed for hot and pressed, hot for hot or
    // pressed, normal otherwise; a missing pressed image falls back to the
    // hot one and a missing hot image to the normal one.
    PopupIconHandle Image(bool hot, bool pressed) const;

  private:
    friend class CImageManager;
    PopupIcon m_normal;
    PopupIcon m_hot;
    PopupIcon m_pressed;
};

// A popup's icon store, keyed by each item's icon key.
class CImageManager {
  public:
    // A normal image replaces the whole icon under the key; a hot or pressed
    // image needs an icon there already. An empty icon is refused.
    bool StoreIcon(int key, PopupIcon icon, ImageKind kind);
    const CImageManagerIcon* FindIcon(int key) const;
    void Clear() { m_icons.clear(); }

  private:
    std::map<int, CImageManagerIcon> m_icons;
};
