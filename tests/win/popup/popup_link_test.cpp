#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "link_recorder.h"
#include "owner_window.h"

namespace {

// Makes this test program the handler of mailto, http and https links in
// the test's own prefix (wine reads the handlers from HKLM).
bool RegisterRecorder() {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring command = L"\"" + std::wstring(exe) + L"\" --record \"%1\"";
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

std::vector<std::string> RecordedLinks() {
    std::ifstream in(RecordedLinksPath().c_str(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// What reaches the shell for a click on the e-mail line: exactly the
// encoded link, or nothing. Each click that opens something is waited for
// before the next, so the file lists the openings in order.
TEST(PopupLink, ClickOpensOnlySafeLinksExactlyAsEncoded) {
    ASSERT_TRUE(RegisterRecorder());
    ::DeleteFileW(RecordedLinksPath().c_str());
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
        ASSERT_TRUE(PumpUntil([&] { return popup->m_nState == PopupShowing; }));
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
