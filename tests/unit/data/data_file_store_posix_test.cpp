/*
 * Exercises the POSIX store on real files in a folder that each test gets for itself. The
 * fixture's helpers look at the disk directly, so what the store reports is compared with bytes it
 * did not read itself. The tests save in sequence, provoke failures through permissions and a
 * missing folder, and kill a forked process while it saves. Strays() shows whether a save left
 * other files behind.
 */
#include "data/data_file_store_posix.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class PosixStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder =
            fs::temp_directory_path() / ("fennora-store-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so remains of an aborted run under the same name are
        // cleared first.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        // One test takes the folder's write permission away; unless it is given back, remove_all
        // could not delete the entries inside.
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    std::u16string Path(const char* name = "Fennora.ini") const {
        // Each byte becomes one UTF-16 unit without decoding, so this holds for ASCII paths only.
        const std::string path = (m_folder / name).string();
        return std::u16string(path.begin(), path.end());
    }
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names in the folder other than the data file and its backup.
    std::vector<std::string> Strays() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "Fennora.ini" && name != "Fennora.ini.bak") names.push_back(name);
        }
        return names;
    }

    fs::path m_folder;
};

TEST_F(PosixStoreTest, SavesReplacingTheFileAndKeepsOneBackup) {
    const DataFileStore store = PosixDataFileStore();
    EXPECT_EQ(store.read(Path()).state, FileBytes::State::Missing);
    ASSERT_TRUE(store.save(Path(), "first\r\n", false).saved);
    EXPECT_EQ(Contents(m_folder / "Fennora.ini"), "first\r\n");
    EXPECT_FALSE(fs::exists(m_folder / "Fennora.ini.bak"));

    fs::permissions(m_folder / "Fennora.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(store.save(Path(), "second", true).saved);
    // Two saves in a row show that the backup is overwritten: it must end as "second", the content
    // just before the last save, and not as "first".
    ASSERT_TRUE(store.save(Path(), "third", true).saved);
    const FileBytes read = store.read(Path());
    EXPECT_EQ(read.state, FileBytes::State::Read);
    EXPECT_EQ(read.bytes, "third");
    EXPECT_EQ(Contents(m_folder / "Fennora.ini.bak"), "second");
    // The file's permissions stay.
    EXPECT_EQ(fs::status(m_folder / "Fennora.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

TEST_F(PosixStoreTest, AFailedSaveNamesTheCauseAndLeavesTheFile) {
    const DataFileStore store = PosixDataFileStore();
    Write(m_folder / "Fennora.ini", "old");
    // The folder stays writable, so POSIX itself would allow a rename over this file; the refusal
    // has to come from looking at the file's own mode.
    fs::permissions(m_folder / "Fennora.ini", fs::perms::owner_read);
    SaveOutcome saved = store.save(Path(), "new", true);
    EXPECT_FALSE(saved.saved);
    EXPECT_NE(saved.message.find(u"read-only"), std::u16string::npos);
    EXPECT_EQ(Contents(m_folder / "Fennora.ini"), "old");
    EXPECT_EQ(Strays(), std::vector<std::string>{});

    saved = store.save(Path("missing/Fennora.ini"), "new", false);
    EXPECT_FALSE(saved.saved);
    EXPECT_NE(saved.message.find(u"folder does not exist"), std::u16string::npos);

    // A folder that may not be written in (not for root, whom nothing stops).
    if (geteuid() != 0) {
        fs::permissions(m_folder / "Fennora.ini", fs::perms::owner_write, fs::perm_options::add);
        // Read and execute remain, so the file can still be found and read, while creating or
        // renaming entries is refused.
        fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
        saved = store.save(Path(), "new", true);
        EXPECT_FALSE(saved.saved);
        EXPECT_NE(saved.message.find(u"folder may not be written"), std::u16string::npos);
        EXPECT_EQ(Contents(m_folder / "Fennora.ini"), "old");
    }
}

// Kills a process that saves again and again at moments spread across its
// saves: the file is always one of the two contents whole.
TEST_F(PosixStoreTest, AKillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    // The two differ in length and letter, so a cut or mixed file equals neither. Their size of 3
    // and 2 MiB gives the kills time to land inside a save.
    const std::string contents[2] = {std::string(3 << 20, 'a') + "\n", std::string(2 << 20, 'b') + "\n"};
    const DataFileStore store = PosixDataFileStore();
    ASSERT_TRUE(store.save(Path(), contents[0], false).saved);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store.save(Path(), contents[1], true).saved);
    const auto once = std::chrono::steady_clock::now() - start;
    constexpr int kKills = 40;
    int seen[2] = {0, 0};
    // Kill k waits 3 * k / 40 of a save's time: nothing for 0, 1.5 saves for 20, 2.925 for 39.
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                // _exit leaves without running the exit handlers inherited from the parent. Its
                // status 3 is no signal, so the WIFSIGNALED check below turns a failed save into a
                // test failure.
                if (!store.save(Path(), contents[i % 2], true).saved) _exit(3);
            }
        }
        // Spread over three saves' time, so some kills fall between saves.
        std::this_thread::sleep_for(once * 3 * kill / kKills);
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped it writes no more, so the file can be examined at rest.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended on its own: " << status;
        const std::string now = Contents(m_folder / "Fennora.ini");
        const bool whole = now == contents[0] || now == contents[1];
        ASSERT_TRUE(whole) << "kill " << kill << ": a file of " << now.size() << " bytes";
        ++seen[now == contents[1]];
        const std::string backup = Contents(m_folder / "Fennora.ini.bak");
        // Contents() is also empty for a file that is not there, so a kill that leaves no backup
        // passes.
        EXPECT_TRUE(backup.empty() || backup == contents[0] || backup == contents[1]) << backup.size();
        // A killed save leaves its new file behind; the next round starts clean.
        for (const std::string& stray : Strays())
            fs::remove(m_folder / stray);
    }
    std::printf("kills: %d, old file %d times, new file %d times, one save %.1f ms\n", kKills, seen[0],
                seen[1], std::chrono::duration<double, std::milli>(once).count());
}

} // namespace
