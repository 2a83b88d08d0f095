/*
 * Reads and writes single values in the current user's registry, holding no key open between
 * calls. The public methods start with OpenSection, which walks from Software through company and
 * application to the section and gives a null key as soon as one step fails. Reads turn a failure
 * into the default or nullopt, writes into false, so callers see no registry error codes.
 */
#include "framework/registry_profile.h"

namespace {
// Opened for reading and writing alike.
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

UniqueHkey CreateSubKey(HKEY parent, const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return UniqueHkey{};
    return UniqueHkey{key};
}
} // namespace

UniqueHkey CRegistryProfile::OpenSection(const wchar_t* section) const {
    HKEY raw = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, kAccess, &raw) != ERROR_SUCCESS)
        return UniqueHkey{};
    // The parent keys close on return; the section key stays valid without them.
    const UniqueHkey software{raw};
    const UniqueHkey company = CreateSubKey(software.get(), m_strCompany.c_str());
    if (!company) return UniqueHkey{};
    const UniqueHkey application = CreateSubKey(company.get(), m_strApplication.c_str());
    if (!application) return UniqueHkey{};
    return CreateSubKey(application.get(), section);
}

UINT CRegistryProfile::GetInt(const wchar_t* section, const wchar_t* entry, int def) const {
    const UniqueHkey key = OpenSection(section);
    if (!key) return static_cast<UINT>(def);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // The buffer holds 4 bytes: a longer value fails the query, a shorter one the size check. A
    // stored -1 comes back as 4294967295, which the caller casts to int.
    if (::RegQueryValueExW(key.get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(def);
    return value;
}

bool CRegistryProfile::WriteInt(const wchar_t* section, const wchar_t* entry, int value) const {
    const UniqueHkey key = OpenSection(section);
    const DWORD stored = static_cast<DWORD>(value);
    return key && ::RegSetValueExW(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored),
                                   sizeof stored) == ERROR_SUCCESS;
}

std::optional<std::vector<BYTE>> CRegistryProfile::GetBinary(const wchar_t* section,
                                                             const wchar_t* entry) const {
    const UniqueHkey key = OpenSection(section);
    if (!key) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return std::nullopt;
    // An empty value skips the second query and gives an empty vector, not nullopt. If the value
    // grew since the size was asked, the second query fails.
    std::vector<BYTE> data(size);
    if (size > 0 &&
        (::RegQueryValueExW(key.get(), entry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS ||
         type != REG_BINARY))
        return std::nullopt;
    // The second query updates size, so a value that shrank in between is cut to what was read.
    data.resize(size);
    return data;
}

bool CRegistryProfile::WriteBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data,
                                   UINT size) const {
    const UniqueHkey key = OpenSection(section);
    return key && ::RegSetValueExW(key.get(), entry, 0, REG_BINARY, data, size) == ERROR_SUCCESS;
}
