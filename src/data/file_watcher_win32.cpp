#include "data/file_watcher_win32.h"

namespace {

constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

bool SameFileName(const wchar_t* a, int aLength, const std::wstring& b) {
    return ::CompareStringOrdinal(a, aLength, b.c_str(), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

CFileWatcher::~CFileWatcher() {
    Stop();
}

bool CFileWatcher::Start(const std::wstring& folder, const std::wstring& fileName, HWND window,
                         UINT message) {
    Stop();
    m_strFileName = fileName;
    m_hWindow = window;
    m_nMessage = message;
    m_folder.reset(::CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
    m_changed.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    m_stop.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    m_listening.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_folder || !m_changed || !m_stop || !m_listening) return false;
    m_thread.reset(::CreateThread(nullptr, 0, &CFileWatcher::ThreadMain, this, 0, nullptr));
    if (!m_thread) return false;
    // The thread makes the requests itself (a request ends with the thread
    // that made it); report the changes from now on, not from whenever the
    // thread gets going.
    const HANDLE waits[] = {m_listening.get(), m_thread.get()};
    return ::WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0;
}

void CFileWatcher::Stop() {
    if (m_thread) {
        ::SetEvent(m_stop.get());
        ::WaitForSingleObject(m_thread.get(), INFINITE);
        m_thread.reset();
    }
    m_folder.reset();
}

DWORD WINAPI CFileWatcher::ThreadMain(void* self) {
    static_cast<CFileWatcher*>(self)->Run();
    return 0;
}

void CFileWatcher::Run() {
    if (!Listen()) return; // Start sees the thread end
    ::SetEvent(m_listening.get());
    const HANDLE waits[] = {m_changed.get(), m_stop.get()};
    for (;;) {
        const DWORD woken = ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        DWORD count = 0;
        if (woken != WAIT_OBJECT_0 || !::GetOverlappedResult(m_folder.get(), &m_overlapped, &count, FALSE))
            break;
        // Listen again before telling, so that no change falls between.
        const bool concerns = Concerns(count);
        const bool listening = Listen();
        if (concerns) ::PostMessageW(m_hWindow, m_nMessage, 0, 0);
        // A folder that can no longer be watched (it was removed) ends the
        // watching; the program goes on with the records it has.
        if (!listening) return;
    }
    // Stopped: the request must end before its buffer goes.
    ::CancelIoEx(m_folder.get(), &m_overlapped);
    DWORD count = 0;
    ::GetOverlappedResult(m_folder.get(), &m_overlapped, &count, TRUE);
}

bool CFileWatcher::Listen() {
    ::ResetEvent(m_changed.get());
    m_overlapped = OVERLAPPED{};
    m_overlapped.hEvent = m_changed.get();
    return ::ReadDirectoryChangesW(m_folder.get(), m_buffer, sizeof m_buffer, FALSE, kChanges, nullptr,
                                   &m_overlapped, nullptr) != FALSE;
}

bool CFileWatcher::Concerns(DWORD count) const {
    // Nothing delivered: more changes came than the buffer holds.
    if (count == 0) return true;
    for (DWORD offset = 0; offset + sizeof(FILE_NOTIFY_INFORMATION) <= count;) {
        const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(m_buffer + offset);
        if (SameFileName(change->FileName, static_cast<int>(change->FileNameLength / sizeof(wchar_t)),
                         m_strFileName))
            return true;
        if (change->NextEntryOffset == 0) break;
        offset += change->NextEntryOffset;
    }
    return false;
}
