#pragma once
#include <windows.h>

#include <string>

#include "framework/unique_handle.h"

// Tells a window when one file of a folder is written, created, deleted or
// renamed (to or from its name), as an editor's save does. A worker thread
// waits on the system's change notification for the folder and posts
// `message` (wParam and lParam 0) to the window for every batch of changes
// that may concern the file; it ends with the object.
class CFileWatcher {
  public:
    CFileWatcher() = default;
    CFileWatcher(const CFileWatcher&) = delete;
    CFileWatcher& operator=(const CFileWatcher&) = delete;
    // Stop.
    ~CFileWatcher();

    // Starts watching the file `fileName` in `folder` (with or without a
    // final backslash); changes from the moment it returns are reported.
    // False when the folder cannot be watched.
    bool Start(const std::wstring& folder, const std::wstring& fileName, HWND window, UINT message);
    // Ends the worker thread and waits for it; nothing is posted afterwards.
    void Stop();

  private:
    static DWORD WINAPI ThreadMain(void* self);
    void Run();
    // Asks for the folder's next changes; false when it cannot.
    bool Listen();
    // Whether the changes in m_buffer (count bytes) may concern the file.
    bool Concerns(DWORD count) const;

    std::wstring m_strFileName;
    HWND m_hWindow = nullptr;
    UINT m_nMessage = 0;
    UniqueFileHandle m_folder;
    UniqueHandle m_changed; // signalled by the system when changes are in
    UniqueHandle m_stop;
    UniqueHandle m_listening; // set once the first request stands, or the thread ended
    UniqueHandle m_thread;
    OVERLAPPED m_overlapped{};
    alignas(DWORD) BYTE m_buffer[4096]{};
};
