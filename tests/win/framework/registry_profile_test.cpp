/*
 * Checks the profile store against the real registry below HKEY_CURRENT_USER, using direct
 * registry calls as an independent view of what the profile reads and writes. Each fixture test
 * works under a company key of its own, in Software\company\App\Settings, which TearDown deletes.
 * Two further tests need no key: one derives application names from paths, the other uses an
 * application that was given no registry key.
 */
#include "framework/registry_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/unique_handle.h"
#include "framework/win_app.h"

namespace {

// A profile under a company name of its own, removed again after each test.
class RegistryProfileTest : public testing::Test {
  protected:
    // Process id and tick count keep test programs that run side by side apart. Two tests of one
    // process may fall into the same tick and share a name, which works because TearDown has
    // emptied the key in between.
    void SetUp() override {
        m_company = L"FennoraTest-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(::GetTickCount());
    }
    // Deletes the company key with all its levels; the ordinary key deletion refuses a key that
    // has subkeys.
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_company).c_str()); }

    // Must name the same key that Profile() reaches with the section "Settings".
    std::wstring SectionPath() const { return L"Software\\" + m_company + L"\\App\\Settings"; }
    // Opens the key without creating it, so that looking does not change the answer.
    bool SectionExists() const {
        HKEY key = nullptr;
        const bool exists =
            ::RegOpenKeyExW(HKEY_CURRENT_USER, SectionPath().c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
        const UniqueHkey owner{key};
        return exists;
    }
    // Stores a value of any type directly, bypassing the profile.
    void SetRaw(const wchar_t* name, DWORD type, const void* data, DWORD size) const {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, SectionPath().c_str(), 0, nullptr, 0, KEY_WRITE,
                                    nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // Takes ownership before the next assertion, which leaves the function early when it
        // fails.
        const UniqueHkey owner{key};
        ASSERT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    }
    // A new object for each call, so a value read back comes from the registry and not from
    // something an earlier object remembered.
    CRegistryProfile Profile() const { return CRegistryProfile(m_company, L"App"); }

    std::wstring m_company;
};

TEST_F(RegistryProfileTest, MissingValuesGiveTheDefaultAndLeaveTheKeyPathBehind) {
    EXPECT_FALSE(SectionExists());
    EXPECT_EQ(Profile().GetInt(L"Settings", L"SortColumn", 2), 2u);
    // The read alone created the section, although it found no value there.
    EXPECT_TRUE(SectionExists());
    // The result is unsigned, so a default of -1 comes back as 0xFFFFFFFF.
    EXPECT_EQ(Profile().GetInt(L"Settings", L"NotifyDays", -1), 0xFFFFFFFFu);
    EXPECT_FALSE(Profile().GetBinary(L"Settings", L"WindowPosition").has_value());
}

TEST_F(RegistryProfileTest, IntegersRoundTripAsFourByteDwords) {
    const CRegistryProfile profile = Profile();
    // 40000 and -25536 share their low 16 bits (40000 - 65536 = -25536), so a store that kept only
    // those would mix them up. The default 7 below is not among the values, so a failed read
    // cannot pass for a good one.
    for (const int value : {0, 1, 5, 255, 40000, -1, -25536, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(profile.WriteInt(L"Settings", L"Value", value));
        EXPECT_EQ(profile.GetInt(L"Settings", L"Value", 7), static_cast<UINT>(value));
        DWORD stored = 0;
        DWORD size = sizeof stored;
        DWORD type = 0;
        // RRF_RT_ANY lets any type through, so that the type itself can be checked.
        ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, SectionPath().c_str(), L"Value", RRF_RT_ANY, &type,
                                 &stored, &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(size, 4u);
        EXPECT_EQ(stored, static_cast<DWORD>(value));
    }
}

TEST_F(RegistryProfileTest, IntegersOfAnotherTypeOrSizeCountAsMissing) {
    const DWORD dword = 9;
    const BYTE four[4] = {9, 0, 0, 0};
    const unsigned long long qword = 9;
    const wchar_t text[] = L"9";
    const WORD two = 9;
    struct Case {
        const char* name;
        DWORD type;
        const void* data;
        DWORD size;
    };
    // Each entry holds a 9 in a form that is not a four-byte REG_DWORD. A reader that looked only
    // at the bytes or only at the type would return something other than the default 3.
    const Case cases[] = {
        {"text", REG_SZ, text, sizeof text},
        {"binary of four bytes", REG_BINARY, four, sizeof four},
        {"qword", REG_QWORD, &qword, sizeof qword},
        {"dword of two bytes", REG_DWORD, &two, sizeof two},
        {"big-endian dword", REG_DWORD_BIG_ENDIAN, &dword, sizeof dword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRaw(L"Value", c.type, c.data, c.size);
        EXPECT_EQ(Profile().GetInt(L"Settings", L"Value", 3), 3u);
    }
    // The same value in the right form is read, which shows that the 3s above came from refusing
    // the others.
    SetRaw(L"Value", REG_DWORD, &dword, sizeof dword);
    EXPECT_EQ(Profile().GetInt(L"Settings", L"Value", 3), 9u);
}

TEST_F(RegistryProfileTest, BinaryValuesKeepTheirBytesAndLength) {
    const CRegistryProfile profile = Profile();
    const BYTE rect[16] = {0x2A, 3, 0, 0, 0xC1, 1, 0, 0, 0, 5, 0, 0, 0x20, 3, 0, 0};
    ASSERT_TRUE(profile.WriteBinary(L"Settings", L"WindowPosition", rect, sizeof rect));
    auto back = profile.GetBinary(L"Settings", L"WindowPosition");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, std::vector<BYTE>(rect, rect + sizeof rect));

    // Other lengths come back as they are; judging them is the caller's part.
    ASSERT_TRUE(profile.WriteBinary(L"Settings", L"WindowPosition", rect, 15));
    back = profile.GetBinary(L"Settings", L"WindowPosition");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->size(), 15u);
    ASSERT_TRUE(profile.WriteBinary(L"Settings", L"WindowPosition", rect, 0));
    back = profile.GetBinary(L"Settings", L"WindowPosition");
    // A value of length zero is present but empty, which is different from a missing one.
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->empty());
}

TEST_F(RegistryProfileTest, BinaryOfAnotherTypeCountsAsMissing) {
    const DWORD dword = 16;
    SetRaw(L"WindowPosition", REG_DWORD, &dword, sizeof dword);
    EXPECT_FALSE(Profile().GetBinary(L"Settings", L"WindowPosition").has_value());
    // Seven characters and the terminator at two bytes each make 16 bytes, as long as the block in
    // the test above, so only the type can rule it out.
    const wchar_t text[] = L"0123456";
    SetRaw(L"WindowPosition", REG_SZ, text, sizeof text); // 16 bytes, still text
    EXPECT_FALSE(Profile().GetBinary(L"Settings", L"WindowPosition").has_value());
}

TEST(AppName, BaseNameOfTheProgramFile) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    };
    // The name starts after the last slash of either kind and ends before the last dot that
    // follows. Dots in a directory do not count, and of "Fennora.backup.exe" only ".exe" is
    // dropped.
    const Case cases[] = {
        {L"C:\\Program Files\\Fennora\\Fennora.exe", L"Fennora"},
        {L"C:\\Tools\\Copy of Fennora.EXE", L"Copy of Fennora"},
        {L"C:\\dir.with.dots\\Fennora", L"Fennora"},
        {L"Fennora.backup.exe", L"Fennora.backup"},
        {L"C:/unix/style/Fennora.exe", L"Fennora"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppNameFromModulePath(c.path), c.name) << c.path;
}

// SetRegistryKey is never called here, so reads give the default and writes report failure.
TEST(AppProfile, WithoutARegistryKeyThereIsNoStore) {
    CWinApp app;
    app.m_strAppName = L"FennoraNoKey";
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"ShortDates", 4), 4u);
    EXPECT_FALSE(app.WriteProfileInt(L"Settings", L"ShortDates", 1));
    EXPECT_FALSE(app.GetProfileBinary(L"Settings", L"WindowPosition").has_value());
}

TEST_F(RegistryProfileTest, TheApplicationsNameIsTheLevelBelowTheCompany) {
    CWinApp app;
    app.m_strAppName = L"App";
    app.SetRegistryKey(m_company.c_str());
    ASSERT_TRUE(app.WriteProfileInt(L"Settings", L"ShortDates", 5));
    // Written through the application and read through a profile built from company and "App", so
    // both must agree on the path.
    EXPECT_EQ(Profile().GetInt(L"Settings", L"ShortDates", 0), 5u);
}

} // namespace
