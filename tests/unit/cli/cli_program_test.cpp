// Runs the built fennora-cli itself, as a shell would.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads in binary, so line ends and bytes above 7F arrive unchanged. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X's.
        char pattern[] = "/tmp/fennora-cli-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // A copy of the program in a folder of its own, for its default file.
        fs::copy_file(FENNORA_CLI_PATH, m_dir / "fennora-cli");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a program is started. An earlier file of the same name is replaced.
    void WriteData(const std::string& name, const std::string& bytes) {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }

    struct Result {
        int status;
        std::string out, err;
    };
    // Goes through the shell, so args is split and quoted by its rules and a path in it needs its
    // own quotes. The cd / makes sure that the data file is found by the program's folder and not
    // by the working directory. Each run overwrites out and err, hence the copies in the result.
    Result Run(const std::string& args) {
        const std::string command = "cd / && '" + (m_dir / "fennora-cli").string() + "' " + args + " >'" +
                                    (m_dir / "out").string() + "' 2>'" + (m_dir / "err").string() + "'";
        const int raw = std::system(command.c_str());
        Result result;
        // std::system returns a wait status, not the exit code itself; -1 stands for a shell that
        // did not exit normally.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadFile(m_dir / "out");
        result.err = ReadFile(m_dir / "err");
        return result;
    }

    fs::path m_dir;
};

TEST_F(CliProgram, ReadsTheFileNextToItself) {
    // The byte C9 is not valid UTF-8 before an "m", so the file is read as windows-1252 and the
    // name is written as C3 89.
    WriteData("Fennora.ini", "1=\xc9mile;10.06.1990;1;e@example.com;\r\n2=Anna;07.03.1985;0;;\r\n");
    Result r = Run("--today 2024-06-10 list");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\xc3\x89mile\t10 June 1990\t0\t34\nAnna\t7 March 1985\t270\t39\n");
    EXPECT_EQ(r.err, "");
    r = Run("--today 2024-06-10 --short due");
    EXPECT_EQ(r.out, "\xc3\x89mile has birthday!\nHe's 34.\nDate of birth: 10.06.1990\ne@example.com\n");
}

TEST_F(CliProgram, MissingFileAndUsage) {
    Result r = Run("list");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Ini-file missing or incorrectly formatted.\n");

    // A folder under the data file's name must fail like a missing file, not count as an empty
    // list.
    fs::create_directory(m_dir / "Fennora.ini");
    r = Run("list");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Ini-file missing or incorrectly formatted.\n");

    // The folder is still in the way, yet the status is 2: the options are judged before the data
    // file.
    r = Run("--sort x list");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
}

TEST_F(CliProgram, FileOptionAndWarnings) {
    WriteData("other.ini", "1=" + std::string(2100, 'x') + "\n2=B;01.01.2000;1;;");
    Result r = Run("--today 2024-06-10 --file '" + (m_dir / "other.ini").string() + "' list");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "B\t1 January 2000\t205\t24\n");
    EXPECT_EQ(r.err, "m_pBuffer overflow in line 1 (line length over 2048 chars)\n");
}

TEST_F(CliProgram, EncodingsOfTodaysEditorsAndOtherCodePages) {
    // Saved as "Unicode": UTF-16 with its mark.
    std::string utf16 = "\xff\xfe";
    // Writes each unit with its low byte first, as the mark FF FE announces: 0141 becomes 41 01.
    for (char16_t unit : std::u16string(u"1=\u0141ucja;07.03.;0;;\r\n2=\u5c71\u7530;11.06.1990;1;;\r\n")) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    WriteData("Fennora.ini", utf16);
    Result r = Run("--today 2024-03-05 list");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\xc5\x81ucja\t7 March\t2\t-\n\xe5\xb1\xb1\xe7\x94\xb0\t11 June 1990\t98\t33\n");
    EXPECT_EQ(r.err, "");
    // A birthday without a year: no age line.
    r = Run("--today 2024-03-05 due");
    EXPECT_EQ(r.out, "\xc5\x81ucja has birthday!\nDate of birth: 7 March\n");

    // In windows-1251 these four bytes are Cyrillic letters. They would also read as windows-1252,
    // so only the option can tell.
    WriteData("Fennora.ini", "1=\xc9\xe2\xe0\xed;07.03.1985;1;;\r\n");
    r = Run("--today 2024-03-05 --encoding windows-1251 list");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\xd0\x99\xd0\xb2\xd0\xb0\xd0\xbd\t7 March 1985\t2\t38\n");

    r = Run("--encoding klingon list");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // rfind from position 0 finds only a match at the start, so this is a test for a prefix.
    EXPECT_EQ(r.err.rfind("fennora-cli: unknown encoding klingon", 0), 0u) << r.err;
}

} // namespace
