// Registry values as stored, with their types and bytes, for the registry
// of the prefix the driver runs in.
#pragma once

#include <string>

// Paths start with HKCU\, HKLM\ or HKCR\. Data travel as hexadecimal bytes.
std::string RegistryGet(const std::wstring& path, const std::wstring& name);
std::string RegistryValues(const std::wstring& path);
void RegistrySet(const std::wstring& path, const std::wstring& name, const std::wstring& type,
                 const std::wstring& hexBytes);
void RegistryDeleteValue(const std::wstring& path, const std::wstring& name);
void RegistryDeleteTree(const std::wstring& path);
