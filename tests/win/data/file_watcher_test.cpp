// The data file's watcher under wine: which changes of a folder it tells a
// window about, and that it stops for good.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "data/file_watcher_win32.h"
#include "framework/unique_handle.h"

namespace {

// Messages from WM_APP up are free for a program's own use, so no system message can be mistaken
// for the watcher's.
constexpr UINT kChanged = WM_APP + 7;
constexpr wchar_t kName[] = L"Fennora.ini";

// Writes the text without its terminating zero. The handle is closed on return, so a step that
// uses this is over when the call comes back.
void Write(const std::wstring& path, const char* text) {
    const UniqueFileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(static_cast<bool>(file));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), text, static_cast<DWORD>(strlen(text)), &written, nullptr));
}

class FileWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        m_folder = std::wstring(temp) + L"fennora-watch-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(m_folder.c_str(), nullptr));
        // The window is never shown. It serves only as the address for the watcher's messages,
        // which arrive in the queue of the test's own thread.
        m_window.reset(
            CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(static_cast<bool>(m_window));
    }
    void TearDown() override {
        // Stopped first, while the window it reports to still exists and before its folder is
        // taken away. Members are destroyed in reverse order, so without this the window would go
        // before the watcher.
        m_watcher.Stop();
        for (const wchar_t* name :
             {kName, L"other.txt", L"other2.txt", L"Fennora.ini.new", L"sub\\inner.txt"})
            DeleteFileW((m_folder + name).c_str());
        // RemoveDirectoryW takes only empty folders, so the files go first, then the inner folder,
        // then the outer one.
        RemoveDirectoryW((m_folder + L"sub").c_str());
        RemoveDirectoryW(m_folder.c_str());
    }

    bool Start() { return m_watcher.Start(m_folder, kName, m_window.get(), kChanged); }
    std::wstring Path(const wchar_t* name) const { return m_folder + name; }

    // Waits for the window's message; then lets the changes of the same
    // operation settle and drops their messages too. Without a message
    // within the time, false.
    bool Told(DWORD timeoutMs = 5000) {
        // One operation can cause several messages. Those left in the queue would be taken for an
        // answer to the next step, so they are cleared until 300 ms pass without one.
        const bool told = WaitForMessage(timeoutMs);
        if (told)
            while (WaitForMessage(300)) {
            }
        return told;
    }

    CFileWatcher m_watcher;

  private:
    bool WaitForMessage(DWORD timeoutMs) {
        const DWORD start = GetTickCount();
        for (;;) {
            MSG msg;
            // The filter takes out only the watcher's message and leaves other messages of the
            // window in the queue.
            if (PeekMessageW(&msg, m_window.get(), kChanged, kChanged, PM_REMOVE)) {
                EXPECT_EQ(msg.wParam, 0u);
                EXPECT_EQ(msg.lParam, 0);
                return true;
            }
            // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to
            // 0x10 it is 0x20, 32 ms.
            const DWORD spent = GetTickCount() - start;
            if (spent >= timeoutMs) return false;
            // Other posted messages end this wait too, so the loop looks again and then waits only
            // for the time that is left, which the check above keeps greater than zero.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - spent, QS_POSTMESSAGE);
        }
    }

    std::wstring m_folder;
    UniqueHwnd m_window;
};

TEST_F(FileWatcherTest, TellsOfEverySaveOfItsFile) {
    ASSERT_TRUE(Start());
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on one another and have to stay in this order: each one starts from the
    // files the step before it left behind.
    const Step steps[] = {
        {"created", [this] { Write(Path(kName), "1=A;01.01.1990;0;;"); }},
        {"written over", [this] { Write(Path(kName), "1=B;01.01.1990;0;;"); }},
        {"renamed away", [this] { MoveFileW(Path(kName).c_str(), Path(L"other.txt").c_str()); }},
        {"a new file renamed to its name",
         [this] {
             // The content is written under another name, so it is the rename that has to be
             // noticed.
             Write(Path(L"Fennora.ini.new"), "1=C;01.01.1990;0;;");
             MoveFileExW(Path(L"Fennora.ini.new").c_str(), Path(kName).c_str(), MOVEFILE_REPLACE_EXISTING);
         }},
        {"written under its name in capitals", [this] { Write(Path(L"FENNORA.INI"), "x"); }},
        {"deleted", [this] { DeleteFileW(Path(kName).c_str()); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(Told());
    }
}

TEST_F(FileWatcherTest, OtherFilesAndFoldersSayNothing) {
    ASSERT_TRUE(Start());
    Write(Path(L"other.txt"), "x");
    MoveFileW(Path(L"other.txt").c_str(), Path(L"other2.txt").c_str());
    DeleteFileW(Path(L"other2.txt").c_str());
    ASSERT_TRUE(CreateDirectoryW(Path(L"sub").c_str(), nullptr));
    Write(Path(L"sub\\inner.txt"), "x");
    Write(Path(L"sub\\Fennora.ini"), "x"); // not in the folder itself
    DeleteFileW(Path(L"sub\\Fennora.ini").c_str());
    // Silence can only be shown by waiting, so this always costs the full 1.5 seconds. One message
    // from any of the changes above would end it early and fail the test.
    EXPECT_FALSE(Told(1500));
    // Still watching.
    Write(Path(kName), "x");
    // Rules out that the silence above came from a watcher that had stopped working.
    EXPECT_TRUE(Told());
}

TEST_F(FileWatcherTest, StoppedItTellsNothingMoreAndCanStartAgain) {
    ASSERT_TRUE(Start());
    m_watcher.Stop();
    m_watcher.Stop(); // twice is harmless
    Write(Path(kName), "x");
    EXPECT_FALSE(Told(1500));

    ASSERT_TRUE(Start());
    // The file written while the watcher was stopped is still there, so deleting it is a real
    // change to report.
    DeleteFileW(Path(kName).c_str());
    EXPECT_TRUE(Told());
}

TEST_F(FileWatcherTest, AFolderThatIsNotThereCannotBeWatched) {
    CFileWatcher watcher;
    // Start has to report the failure itself. No window is given, as nothing is ever to be sent.
    EXPECT_FALSE(watcher.Start(Path(L"missing\\"), kName, nullptr, kChanged));
}

} // namespace
