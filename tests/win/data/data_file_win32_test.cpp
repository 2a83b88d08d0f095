// The Windows side of the data file: its place next to the program, the
// deny-write sharing, the thread's code page, and the console program.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "data/byte_file_win32.h"
#include "data/data_file.h"
#include "data/data_file_win32.h"
#include "data/wide_utf8_win32.h"
#include "framework/module_path.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"
#include "unit/data/utf16_bytes.h"

namespace {

// The ASSERT macros leave only this function, so after a failed write the test is marked as failed
// but its caller runs on. An existing file is emptied first, and the handle is closed on return,
// so that the next open is not refused by share mode 0.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    const UniqueFileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(static_cast<bool>(file));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
}

// Reads without translating line ends. A file that is missing or cannot be opened reads as an
// empty string.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keeps a thread locale for the length of a test.
class CThreadLocale {
  public:
    // The old locale is stored before the body sets the new one. If setting fails, Ok() returns
    // false and the tests stop there, as their expected names depend on the locale.
    explicit CThreadLocale(LCID locale) : m_saved(GetThreadLocale()) {
        m_ok = SetThreadLocale(locale) != FALSE;
    }
    // Runs also when an ASSERT leaves the test early, so a later test on the same thread does not
    // inherit the locale.
    ~CThreadLocale() { SetThreadLocale(m_saved); }
    bool Ok() const { return m_ok; }

  private:
    LCID m_saved;
    bool m_ok;
};

// The tests use the real place of the data file, next to the test program, because
// LoadDataFileNextToProgram takes no path. Each test therefore has to leave that place empty for
// the next.
class DataFileWin32 : public ::testing::Test {
  protected:
    void TearDown() override {
        DeleteFileW(m_path.c_str());
        // One test puts a folder where the file belongs. Of the two calls, the one that does not
        // fit what is there simply fails.
        RemoveDirectoryW(m_path.c_str());
    }
    const std::wstring m_path = ProgramFolder() + L"Fennora.ini";
};

TEST_F(DataFileWin32, PathIsNextToTheProgram) {
    const std::wstring path = DataFilePath();
    EXPECT_EQ(path, m_path);
    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    const std::wstring exe(self, length);
    // The 11 is the length of "Fennora.ini". Cutting it off leaves the folder with its backslash,
    // and adding the program's own file name must give back the program's full path.
    EXPECT_EQ(path.substr(0, path.size() - 11) + exe.substr(exe.find_last_of(L'\\') + 1), exe);
}

TEST_F(DataFileWin32, LinesInTheThreadsCodePage) {
    // Both bytes stand for different letters in the two code pages: 0xC9 is U+00C9 in 1252 and
    // U+0419 in 1251, 0x80 is U+20AC and U+0402. A loader with a fixed code page would fail one of
    // the cases.
    WriteBytes(m_path, "1=\xc9mile;10.06.1990;1;e@example.com;\r\n2=\x80uro;;0;;\r\n");
    struct Case {
        LCID locale;
        const char16_t* first;
        const char16_t* second;
    };
    const Case cases[] = {
        {MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT), u"\u00c9mile",
         u"\u20acuro"}, // 1252
        {MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT), u"\u0419mile",
         u"\u0402uro"}, // 1251
    };
    // The file stays the same in both rounds and only the thread's locale changes. It is put back
    // at the end of each round, before the next one sets its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        CThreadLocale locale(c.locale);
        ASSERT_TRUE(locale.Ok());
        CPersonRecords items;
        ASSERT_TRUE(LoadDataFileNextToProgram(items, WarningFn()));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].m_item.m_strName, c.first);
        EXPECT_EQ(items[0].m_item.m_nDay, 10);
        EXPECT_EQ(items[0].m_item.m_strEmail, u"e@example.com");
        EXPECT_EQ(items[1].m_item.m_strName, c.second);
    }
}

// A UTF-16 file as Notepad saves it: the byte-order mark, then the text.
std::string MarkedUtf16Bytes(std::u16string_view text, bool bigEndian) {
    // The mark is U+FEFF in the byte order of the text: FE FF for big-endian, FF FE for
    // little-endian.
    return (bigEndian ? "\xfe\xff" : "\xff\xfe") + Utf16Bytes(text, bigEndian);
}

TEST_F(DataFileWin32, UnicodeFilesWhateverTheCodePage) {
    // Names beyond every 8-bit code page, as Notepad saves them today.
    const std::u16string text =
        u"; birthdays\r\n1=\u0141ucja W\u0105s;07.03.1985;0;;\r\n2=\u5c71\u7530;07.03.;1;;\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", Utf16ToUtf8(text)},
        {"UTF-8 with a mark", "\xef\xbb\xbf" + Utf16ToUtf8(text)},
        {"UTF-16LE", MarkedUtf16Bytes(text, false)},
        {"UTF-16BE", MarkedUtf16Bytes(text, true)},
    };
    // Under a Russian locale, bytes wrongly taken for code page 1251 would turn into other
    // characters, so the names come out right only if the encoding is recognised from the bytes.
    CThreadLocale russian(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT));
    ASSERT_TRUE(russian.Ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_path, c.bytes);
        CPersonRecords items;
        ASSERT_TRUE(LoadDataFileNextToProgram(items, WarningFn()));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].m_item.m_strName, u"\u0141ucja W\u0105s");
        EXPECT_EQ(items[0].m_item.m_nNumber, 1) << "the mark is not part of the first line";
        EXPECT_EQ(items[0].m_item.m_nYear, 1985);
        EXPECT_EQ(items[1].m_item.m_strName, u"\u5c71\u7530");
        // The date "07.03." names no year, which is kept as 0.
        EXPECT_EQ(items[1].m_item.m_nYear, 0);
    }
}

TEST_F(DataFileWin32, MissingFileOrFolderFails) {
    CPersonRecords items;
    EXPECT_FALSE(LoadDataFileNextToProgram(items, WarningFn()));
    EXPECT_TRUE(items.empty());
    // A folder with the data file's name exists but cannot be read as a file. That has to end as a
    // plain failure with no records, like the missing file above.
    ASSERT_TRUE(CreateDirectoryW(m_path.c_str(), nullptr));
    EXPECT_FALSE(LoadDataFileNextToProgram(items, WarningFn()));
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(OpenSharedReadFile(ToU16(m_path)), nullptr);
}

TEST_F(DataFileWin32, ReaderRefusesWritersButNotReaders) {
    const std::string content = "1=A;01.01.2000;1;;\r\n";
    WriteBytes(m_path, content);
    {
        auto reader = OpenSharedReadFile(ToU16(m_path));
        ASSERT_NE(reader, nullptr);
        // This open allows others both reading and writing, so a refusal can come only from what
        // the reader does not share.
        const UniqueFileHandle writer(CreateFileW(m_path.c_str(), GENERIC_WRITE,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_FALSE(static_cast<bool>(writer));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        // Sharing only reading would clash with a handle that has write access. That this open
        // succeeds also shows that the reader asked for none.
        const UniqueFileHandle other(CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(static_cast<bool>(other));
        char buffer[64];
        // The buffer is larger than the 20 bytes of the file, so the result has to be the number
        // of bytes read and not the size asked for.
        EXPECT_EQ(reader->Read(buffer, sizeof buffer), static_cast<int>(content.size()));
        EXPECT_EQ(std::string(buffer, content.size()), content);
    }
    // Released: writers may open it again.
    const UniqueFileHandle writer(CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(static_cast<bool>(writer));
    // While someone writes, the file cannot be opened deny-write.
    EXPECT_EQ(OpenSharedReadFile(ToU16(m_path)), nullptr);
    CPersonRecords items;
    EXPECT_FALSE(LoadDataFileNextToProgram(items, WarningFn()));
}

TEST_F(DataFileWin32, FileIsLeftAsItWas) {
    const std::string content = "1=A;01.01.2000;1;;\r\n=end\r\n2=B;;;;\r\n";
    WriteBytes(m_path, content);
    CPersonRecords items;
    EXPECT_TRUE(LoadDataFileNextToProgram(items, WarningFn()));
    // Only one record is loaded, yet the "=end" line and the line after it must still be in the
    // file, byte for byte.
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(ReadBytes(m_path), content);
}

// The console program, copied into cli\ beside this test.
class FennoraCli : public ::testing::Test {
  protected:
    void TearDown() override {
        // A test may end with the file read-only, and DeleteFileW would then leave it for the next
        // test, which may count on there being no file.
        SetFileAttributesW((m_folder + L"Fennora.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
        for (const wchar_t* name : {L"Fennora.ini", L"Fennora.ini.bak", L"out.txt", L"err.txt"})
            DeleteFileW((m_folder + name).c_str());
    }

    struct Result {
        DWORD status = 0;
        std::string out, err;
    };
    // Runs the program to its end and returns its exit code and everything it wrote. The output
    // goes to files and not to pipes, as a full pipe would block the child while this side is only
    // waiting for it to end.
    Result Run(const std::wstring& args) {
        Result result;
        // The child gets the two output handles only if they are marked as inheritable here and
        // CreateProcessW is also told to pass handles on.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const std::wstring outPath = m_folder + L"out.txt", errPath = m_folder + L"err.txt";
        {
            const UniqueFileHandle out(CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            const UniqueFileHandle err(CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            EXPECT_TRUE(static_cast<bool>(out) && static_cast<bool>(err));
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            startup.dwFlags = STARTF_USESTDHANDLES;
            // STARTF_USESTDHANDLES replaces all three standard handles at once, so the input has
            // to be named too, though it stays the same.
            startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
            startup.hStdOutput = out.get();
            startup.hStdError = err.get();
            std::wstring command = L"\"" + m_folder + L"fennora-cli.exe\" " + args;
            PROCESS_INFORMATION process{};
            if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, m_folder.c_str(),
                                &startup, &process)) {
                ADD_FAILURE() << "fennora-cli.exe does not start: " << GetLastError();
                // The status is still 0 here, which looks like success; the failure added above is
                // what marks the test.
                return result;
            }
            const UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
            // After a minute without an end the test is marked as failed but goes on, and the
            // status is then STILL_ACTIVE (259) and not an exit code of the program.
            EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
            GetExitCodeProcess(process.hProcess, &result.status);
        }
        // Both output handles are closed by the end of the block above, so the files are read once
        // neither side is writing.
        result.out = ReadBytes(outPath);
        result.err = ReadBytes(errPath);
        return result;
    }

    const std::wstring m_folder = ProgramFolder() + L"cli\\";
};

// Works out the expected UTF-8 for the machine the test runs on. With code page 1252 the byte 0xC9
// gives C3 89, with 1251 it gives D0 99, so a fixed string would hold only on some systems.
std::string Utf8OfAnsiByte(char byte) {
    // The child converts with its thread's code page, which starts as the
    // ANSI code page of the user's locale.
    wchar_t codePage[8] = {};
    // The locale gives the code page as text, such as "1252", which is why it goes through _wtoi
    // below.
    GetLocaleInfoW(GetUserDefaultLCID(), LOCALE_IDEFAULTANSICODEPAGE, codePage, 8);
    wchar_t wide[2] = {};
    MultiByteToWideChar(static_cast<UINT>(_wtoi(codePage)), 0, &byte, 1, wide, 2);
    char utf8[8] = {};
    // With a length of one unit given, no terminating zero is converted or counted, so the result
    // is exactly the bytes of the character.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, 1, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, static_cast<size_t>(length));
}

TEST_F(FennoraCli, ListsTheFileNextToItselfInUtf8) {
    WriteBytes(m_folder + L"Fennora.ini",
               "1=\xc9mile;10.06.1990;1;e@example.com;\r\n2=Anna;07.03.1985;0;;\r\n");
    // The fixed date makes the last two columns, days to go and present age, predictable. On 10
    // June 2024 the first birthday is today: 0 days, 34 years. Anna's was in March, so the next is
    // 7 March 2025, 270 days away, and she is still 39.
    Result r = Run(L"--today 2024-06-10 list");
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.out, Utf8OfAnsiByte('\xc9') + "mile\t10 June 1990\t0\t34\nAnna\t7 March 1985\t270\t39\n");
    EXPECT_EQ(r.err, "");

    // With the code page named, the result no longer depends on the user's locale and can be
    // written out. Anna, 270 days away, does not appear among those due.
    r = Run(L"--today 2024-06-10 --encoding windows-1252 --short due");
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.out, "\xc3\x89mile has birthday!\nHe's 34.\nDate of birth: 10.06.1990\ne@example.com\n");
}

TEST_F(FennoraCli, MissingFileAndUsageErrors) {
    Result r = Run(L"list");
    // In these tests status 1 stands for a data file that cannot be read or saved, and status 2
    // for a command line that cannot be carried out.
    EXPECT_EQ(r.status, 1u);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Ini-file missing or incorrectly formatted.\n");

    r = Run(L"--days");
    EXPECT_EQ(r.status, 2u);
    EXPECT_NE(r.err.find("usage: fennora-cli"), std::string::npos);
}

TEST_F(FennoraCli, EncodingsDetectedOrNamed) {
    WriteBytes(m_folder + L"Fennora.ini", MarkedUtf16Bytes(u"1=\u0141ucja;07.03.;0;;\r\n", false));
    // No encoding is named, so the byte-order mark has to be enough. Without a birth year the age
    // column shows "-".
    Result r = Run(L"--today 2024-03-05 list");
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.out, "\xc5\x81ucja\t7 March\t2\t-\n");
    // The birthday is two days off and already counts as due. With no year there is no line about
    // the age.
    r = Run(L"--today 2024-03-05 due");
    EXPECT_EQ(r.out, "\xc5\x81ucja has birthday!\nDate of birth: 7 March\n");

    // Code pages of the system by their names.
    WriteBytes(m_folder + L"Fennora.ini", "1=\xc9\xe2\xe0\xed;07.03.1985;1;;\r\n");
    // Three spellings of one code page, which must all lead to the same four Cyrillic letters. The
    // birthday is in two days, so the age is still 38.
    for (const wchar_t* name : {L"cp1251", L"windows-1251", L"1251"}) {
        SCOPED_TRACE(WideToUtf8(name));
        r = Run(std::wstring(L"--today 2024-03-05 --encoding ") + name + L" list");
        EXPECT_EQ(r.status, 0u);
        EXPECT_EQ(r.out, "\xd0\x99\xd0\xb2\xd0\xb0\xd0\xbd\t7 March 1985\t2\t38\n");
    }
    // The byte 0xA3 is U+0141 in ISO 8859-2 but the pound sign in 1252, so the output shows that
    // the named encoding was really used.
    WriteBytes(m_folder + L"Fennora.ini", "1=\xa3ucja;07.03.1985;1;;\r\n");
    r = Run(L"--today 2024-03-05 --encoding iso-8859-2 list");
    EXPECT_EQ(r.out, "\xc5\x81ucja\t7 March 1985\t2\t38\n");

    // A name that means nothing, a number with no code page behind it, and an EBCDIC page, in
    // which digits and ";" do not have their ASCII bytes. All three are refused as usage errors.
    for (const wchar_t* name : {L"klingon", L"cp99999", L"cp037"}) {
        SCOPED_TRACE(WideToUtf8(name));
        r = Run(std::wstring(L"--encoding ") + name + L" list");
        EXPECT_EQ(r.status, 2u);
        // Searching backwards from position 0 can only match at the very start, so this checks
        // what the message begins with.
        EXPECT_EQ(r.err.rfind("fennora-cli: unknown encoding " + WideToUtf8(name), 0), 0u) << r.err;
    }
}

TEST_F(FennoraCli, AddWritesTheFileNextToItselfSafely) {
    // No file yet: one is made, in the ANSI code page for an ASCII name.
    Result r = Run(L"add \"Anna Example\" 07.03.1985 --woman --email anna@example.org");
    EXPECT_EQ(r.status, 0u) << r.err;
    // A successful add prints nothing on either stream.
    EXPECT_EQ(r.out + r.err, "");
    const std::string made = ReadBytes(m_folder + L"Fennora.ini");
    // The line break in front is part of the search: the record has to start a line of its own,
    // with something before it in the new file. The numbering begins at 1.
    EXPECT_NE(made.find("\r\n1=Anna Example;07.03.1985;0;anna@example.org;\r\n"), std::string::npos) << made;

    // A UTF-16 file stays UTF-16; the name comes in as UTF-16 arguments.
    WriteBytes(m_folder + L"Fennora.ini", MarkedUtf16Bytes(u"; c\n1=A;01.01.2000;1;;\n", false));
    // The new record takes the next number, 2, and ends in "\n" like the lines already there, not
    // in "\r\n". 29 February is accepted without a year.
    r = Run(L"add \u0141ucja 29.02. --woman");
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(ReadBytes(m_folder + L"Fennora.ini"),
              MarkedUtf16Bytes(u"; c\n1=A;01.01.2000;1;;\n2=\u0141ucja;29.02.;0;;\n", false));
    EXPECT_EQ(ReadBytes(m_folder + L"Fennora.ini.bak"),
              MarkedUtf16Bytes(u"; c\n1=A;01.01.2000;1;;\n", false));

    // What the file cannot hold, and a read-only file: nothing changes.
    const std::string before = ReadBytes(m_folder + L"Fennora.ini");
    // The ";" separates the fields of a record, so a name containing one would be split when read
    // back.
    r = Run(L"add \"A;B\" 01.01.2000 --man");
    EXPECT_EQ(r.status, 2u);
    EXPECT_NE(r.err.find("cannot hold a \";\""), std::string::npos) << r.err;
    ASSERT_TRUE(SetFileAttributesW((m_folder + L"Fennora.ini").c_str(), FILE_ATTRIBUTE_READONLY));
    r = Run(L"add B 01.01.2000 --man");
    EXPECT_EQ(r.status, 1u);
    EXPECT_EQ(r.err,
              "fennora-cli: Fennora.ini could not be saved: the file is read-only. The file is as it was.\n");
    // One comparison covers both refused adds, as the copy was taken before the first of them.
    EXPECT_EQ(ReadBytes(m_folder + L"Fennora.ini"), before);
}

TEST_F(FennoraCli, FileOptionTakesWindowsPaths) {
    const std::wstring other = m_folder + L"\u00c9t\u00e9.ini";
    // The last line has no line end and must still be read as a record.
    WriteBytes(other, "1=B;01.01.2000;1;;");
    Result r = Run(L"--today 2024-06-10 --file \"" + other + L"\" list");
    // TearDown does not know this name, so the file is deleted here, before any check.
    DeleteFileW(other.c_str());
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.out, "B\t1 January 2000\t205\t24\n");
}

} // namespace
