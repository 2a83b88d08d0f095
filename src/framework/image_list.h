#pragma once
#include <windows.h>

#include <commctrl.h>

#include "framework/unique_handle.h"

// An owned image list.
class CImageList {
  public:
    bool Create(int cx, int cy, UINT flags, int initial, int grow) {
        m_list.reset(::ImageList_Create(cx, cy, flags, initial, grow));
        return static_cast<bool>(m_list);
    }
    // Adds a copy of icon; returns its index or -1. The caller keeps the icon.
    int Add(HICON icon) { return ::ImageList_AddIcon(m_list.get(), icon); }
    int GetImageCount() const { return ::ImageList_GetImageCount(m_list.get()); }
    HIMAGELIST GetSafeHandle() const { return m_list.get(); }

  private:
    UniqueHimagelist m_list;
};
