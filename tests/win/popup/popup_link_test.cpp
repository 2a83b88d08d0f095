#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/wide_utf8_win32.h"
#include "framework/module_path.h"
#include "framework/wide_text.h"
#include "owner_window.h"
#include "reminders/reminder_popup.h"

namespace {

// The link recorder beside this test (see CMakeLists.txt): it writes the
// command line it is started with into recorder.log beside itself.
std::wstring RecorderFolder() {
    return ProgramFolder() + L"recorder\\";
}
std::wstring RecorderExe() {
    return RecorderFolder() + L"recorder.exe";
}

// Makes the recorder the handler of mailto, http and https links in the
// test's own prefix (wine reads the handlers from HKLM).
bool RegisterRecorder() {
    const std::wstring command = L"\"" + RecorderExe() + L"\" \"%1\"";
    for (const wchar_t* scheme : {L"mailto", L"http", L"https"}) {
        const std::wstring base = std::wstring(L"Software\\Classes\\") + scheme;
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, base.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr))
            return false;
        ::RegSetValueExW(key, L"URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""),
                         sizeof(wchar_t));
        ::RegCloseKey(key);
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, (base + L"\\shell\\open\\command").c_str(), 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr))
            return false;
        const LONG set =
            ::RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                             static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
        if (set) return false;
    }
    return true;
}

// The links the shell handed over, in order, as given: each log line is the
// recorder's quoted path, a blank and the quoted link.
std::vector<std::string> RecordedLinks() {
    std::ifstream in((RecorderFolder() + L"recorder.log").c_str(), std::ios::binary);
    const std::string program = "\"" + WideToUtf8(RecorderExe()) + "\" ";
    std::vector<std::string> links;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(program, 0) != 0) {
            links.push_back("unexpected line: " + line);
            continue;
        }
        std::string link = line.substr(program.size());
        if (link.size() >= 2 && link.front() == '"' && link.back() == '"')
            link = link.substr(1, link.size() - 2);
        links.push_back(link);
    }
    return links;
}

// What reaches the shell for a click on the e-mail line: exactly the
// encoded link, or nothing. Each click that opens something is waited for
// before the next, so the file lists the openings in order.
TEST(PopupLink, ClickOpensOnlySafeLinksExactlyAsEncoded) {
    ASSERT_TRUE(RegisterRecorder());
    ::DeleteFileW((RecorderFolder() + L"recorder.log").c_str());
    struct Row {
        std::u16string email;
        const char* opened; // null: nothing may be opened
    } rows[] = {
        {u"anna@example.org", "mailto:anna@example.org"},
        {u"calc.exe", nullptr},
        {u"anna@example.org?subject=hi&bcc=eve@example.org",
         "mailto:anna@example.org%3Fsubject%3Dhi%26bcc%3Deve@example.org"},
        {u"C:\\Windows\\notepad.exe", nullptr},
        {u"file:///C:/Windows/notepad.exe", nullptr},
        {u"javascript:alert(1)", nullptr},
        {u"https://example.org/a b", "https://example.org/a%20b"},
        {u"\\\\server\\share\\run.exe", nullptr},
    };
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opened ? row.opened : "nothing");
        OwnerWindow owner;
        owner.openLinks = true;
        CPopupControl* popup = owner.OpenReminder(row.email);
        ASSERT_TRUE(PumpUntil([&] { return popup->Core().m_nState == PopupShowing; }));
        Click(popup->GetSafeHwnd(), 100, 60);
        EXPECT_EQ(owner.clicks, std::vector<int>{ITEM_ID_MAIL});
        if (row.opened) {
            expected.push_back(row.opened);
            EXPECT_TRUE(PumpUntil([&] { return RecordedLinks().size() >= expected.size(); }, 30000));
        }
    }
    EXPECT_EQ(RecordedLinks(), expected);
}

} // namespace
