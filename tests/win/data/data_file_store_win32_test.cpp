// The Win32 save of the data file: in place with a backup, its failures
// named and harmless, and a saving process ended at any moment.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_file_store_win32.h"
#include "framework/module_path.h"
#include "framework/unique_handle.h"
#include "save_loop_contents.h"

namespace {

// Binary mode keeps "\r\n" as two bytes, so the comparisons see what is really on disk. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A wchar_t holds one UTF-16 unit on Windows, so copying unit by unit is the whole conversion and
// surrogate pairs stay intact.
std::u16string U16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

class DataFileStoreWin32 : public ::testing::Test {
  protected:
    // Cleaning before the test as well as after it keeps what an interrupted run left in the
    // folder out of this one. The folder may then exist already, so the result of creating it is
    // not checked.
    void SetUp() override {
        CreateDirectoryW(m_folder.c_str(), nullptr);
        Clean();
    }
    void TearDown() override {
        Clean();
        RemoveDirectoryW(m_folder.c_str());
    }
    void Clean() {
        for (const std::wstring& name : Names()) {
            const std::wstring path = m_folder + L"\\" + name;
            // DeleteFileW refuses a read-only file, and a test that stops halfway can leave the
            // data file that way.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    }
    // The names are gathered in full and the search is closed before the caller deletes anything.
    // A folder that cannot be searched gives an empty list, just like an empty folder.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((m_folder + L"\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (FindNextFileW(find, &found));
        FindClose(find);
        return names;
    }
    // The names in the folder other than the data file and its backup.
    std::vector<std::wstring> Strays() const {
        std::vector<std::wstring> strays;
        for (const std::wstring& name : Names()) {
            if (name != L"Fennora.ini" && name != L"Fennora.ini.bak") strays.push_back(name);
        }
        return strays;
    }

    const std::wstring m_folder = ProgramFolder() + L"store-test";
    const std::wstring m_path = m_folder + L"\\Fennora.ini";
    // In these tests the third argument of save is false where no data file is expected yet, and
    // true where an existing one is to be replaced.
    const DataFileStore m_store = Win32DataFileStore();
};

TEST_F(DataFileStoreWin32, SavesInPlaceAndKeepsOneBackup) {
    EXPECT_EQ(m_store.read(U16(m_path)).state, FileBytes::State::Missing);
    ASSERT_TRUE(m_store.save(U16(m_path), "first\r\n", false).saved);
    EXPECT_EQ(ReadBytes(m_path), "first\r\n");
    // Set before two further saves, so the attribute has to survive being carried over twice, not
    // just once.
    ASSERT_TRUE(SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(m_store.save(U16(m_path), "second", true).saved);
    ASSERT_TRUE(m_store.save(U16(m_path), "third", true).saved);
    const FileBytes read = m_store.read(U16(m_path));
    EXPECT_EQ(read.state, FileBytes::State::Read);
    EXPECT_EQ(read.bytes, "third");
    // The backup holds what the last save replaced: after "first", "second" and "third" it is
    // "second", and "first" is gone.
    EXPECT_EQ(ReadBytes(m_path + L".bak"), "second");
    // The attributes stay with the file.
    EXPECT_TRUE(GetFileAttributesW(m_path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(Strays(), std::vector<std::wstring>{});
}

TEST_F(DataFileStoreWin32, AFailedSaveNamesTheCauseAndLeavesTheFile) {
    ASSERT_TRUE(m_store.save(U16(m_path), "old", false).saved);

    // The save has to fail here with the attribute as the cause, and must not lift it to get its
    // way.
    ASSERT_TRUE(SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
    SaveOutcome saved = m_store.save(U16(m_path), "new", true);
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.message,
              u"Fennora.ini could not be saved: the file is read-only. The file is as it was.");
    EXPECT_EQ(ReadBytes(m_path), "old");
    EXPECT_EQ(Strays(), std::vector<std::wstring>{});
    ASSERT_TRUE(SetFileAttributesW(m_path.c_str(), FILE_ATTRIBUTE_NORMAL));

    {
        // Another program holds the file without sharing it.
        const UniqueFileHandle held(CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(static_cast<bool>(held));
        const FileBytes read = m_store.read(U16(m_path));
        EXPECT_EQ(read.state, FileBytes::State::Failed);
        EXPECT_NE(read.message.find(u"another program is using the file"), std::u16string::npos);
        saved = m_store.save(U16(m_path), "new", true);
        EXPECT_FALSE(saved.saved);
        EXPECT_NE(saved.message.find(u"another program is using the file"), std::u16string::npos)
            << std::string(saved.message.begin(), saved.message.end());
    }
    EXPECT_EQ(ReadBytes(m_path), "old");
    EXPECT_EQ(Strays(), std::vector<std::wstring>{});

    // Here the folder itself does not exist. The wording is left open; what counts is that some
    // message comes back.
    saved = m_store.save(U16(m_folder + L"\\missing\\Fennora.ini"), "new", false);
    EXPECT_FALSE(saved.saved);
    EXPECT_FALSE(saved.message.empty());
}

// Ends a process that saves again and again at moments spread across its
// saves: the file is always one of the two contents whole.
TEST_F(DataFileStoreWin32, AProcessEndedAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    // The saving process builds its two contents with the same function, so the file can be
    // compared with them byte for byte.
    const std::string contents[2] = {SaveLoopContents(0), SaveLoopContents(1)};
    ASSERT_TRUE(m_store.save(U16(m_path), contents[0], false).saved);
    // The timed save replaces an existing file, as the saves of the loop do, so its length is a
    // fair measure for spreading the kills.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_store.save(U16(m_path), contents[1], true).saved);
    const auto once = std::chrono::steady_clock::now() - start;
    const std::wstring program = ProgramFolder() + L"data_file_save_loop.exe";
    constexpr int kKills = 30;
    int seen[2] = {0, 0};
    const wchar_t* const kSaving = L"FennoraSaveLoopSaving";
    for (int kill = 0; kill < kKills; ++kill) {
        // The event has to exist before the process starts, as the process only opens it and
        // returns 4 if it cannot. It is made anew in each round: once both sides have closed their
        // handles the name is gone, so the next round begins with an unset event.
        const UniqueHandle saving(CreateEventW(nullptr, TRUE, FALSE, kSaving));
        ASSERT_TRUE(static_cast<bool>(saving));
        // CreateProcessW may write into the command line, so it is passed as a buffer that can be
        // changed. The quotes keep paths with spaces together, as the process accepts exactly two
        // arguments after its own name.
        std::wstring command = L"\"" + program + L"\" \"" + m_path + L"\" " + kSaving;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        const UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
        // Spread over a few saves' time after its first save.
        ASSERT_EQ(WaitForSingleObject(saving.get(), 30000), WAIT_OBJECT_0)
            << "the saving process did not start";
        // The wait grows evenly from nothing to just under four saves. If one save takes 3 ms,
        // round 0 waits 0 ms, round 15 waits 6 ms and round 29 waits 11 ms (11.6 cut to whole
        // milliseconds).
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(once * 4 * kill / kKills);
        Sleep(static_cast<DWORD>(wait.count()));
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &code));
        // The loop returns only when a save fails, so an exit code of 3 here means a failed save.
        // A kill would then prove nothing.
        ASSERT_EQ(code, STILL_ACTIVE) << "the saving process ended on its own";
        ASSERT_TRUE(TerminateProcess(process.hProcess, 9));
        // TerminateProcess only starts the end. Until the process is really gone its handles may
        // still hold the files that are read and deleted below.
        ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
        const std::string now = ReadBytes(m_path);
        const bool whole = now == contents[0] || now == contents[1];
        ASSERT_TRUE(whole) << "kill " << kill << ": a file of " << now.size() << " bytes; attributes "
                           << GetFileAttributesW(m_path.c_str()) << ", backup of "
                           << ReadBytes(m_path + L".bak").size();
        // The comparison serves as the index: false counts in seen[0] for contents[0], true in
        // seen[1] for contents[1].
        ++seen[now == contents[1]];
        // (The backup is a plain copy: an end during the copy may cut it.)
        // An ended save leaves its new file behind; the next round starts clean.
        for (const std::wstring& stray : Strays())
            DeleteFileW((m_folder + L"\\" + stray).c_str());
    }
    std::printf("ended: %d, old file %d times, new file %d times, one save %.1f ms\n", kKills, seen[0],
                seen[1], std::chrono::duration<double, std::milli>(once).count());
}

} // namespace
