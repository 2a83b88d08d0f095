#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/unique_handle.h"

// Settings under HKEY_CURRENT_USER\Software\<company>\<application>\<section>.
// Every call opens the key path (creating what is missing), reads or writes
// one value and closes the keys again. A value of the wrong type counts as
// missing.
class CRegistryProfile {
  public:
    CRegistryProfile(std::wstring company, std::wstring application)
        : m_strCompany(std::move(company)), m_strApplication(std::move(application)) {}

    // The stored REG_DWORD, or def when the value is missing or not a 4-byte REG_DWORD.
    UINT GetInt(const wchar_t* section, const wchar_t* entry, int def) const;
    bool WriteInt(const wchar_t* section, const wchar_t* entry, int value) const;
    // The stored REG_BINARY bytes; nothing when missing or of another type.
    std::optional<std::vector<BYTE>> GetBinary(const wchar_t* section, const wchar_t* entry) const;
    bool WriteBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT size) const;

  private:
    // The section key, opened for reading and writing; null on failure.
    UniqueHkey OpenSection(const wchar_t* section) const;

    std::wstring m_strCompany;
    std::wstring m_strApplication;
};
