/*
 * Reads, writes and deletes registry data addressed by a text path, with values passed as a type
 * name and hexadecimal bytes. Root splits the path, and Open turns it into a key handle that
 * closes itself; RegistryDeleteTree uses Root directly. A key that cannot be opened is an answer
 * to the readers and no work for RegistryDeleteValue, but an error for RegistrySet.
 */
#include "registry.h"

#include "framework/unique_handle.h"
#include "json.h"

#include <stdexcept>
#include <vector>

namespace {

// Splits at the first backslash: HKCU\Software\X gives HKEY_CURRENT_USER and a rest of Software\X.
// Without a backslash the whole path is the root and rest is empty. The names must match in upper
// case.
HKEY Root(const std::wstring& path, std::wstring& rest) {
    const size_t slash = path.find(L'\\');
    const std::wstring root = path.substr(0, slash);
    rest = slash == std::wstring::npos ? L"" : path.substr(slash + 1);
    if (root == L"HKCU" || root == L"HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
    if (root == L"HKLM" || root == L"HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
    if (root == L"HKCR" || root == L"HKEY_CLASSES_ROOT") return HKEY_CLASSES_ROOT;
    throw std::runtime_error("unknown registry root");
}

// With create set, missing keys along the path are made. Any failure gives an empty handle without
// its reason, so each caller must test the handle and decide what that means.
UniqueHkey Open(const std::wstring& path, REGSAM access, bool create) {
    std::wstring rest;
    const HKEY root = Root(path, rest);
    HKEY key = nullptr;
    const LSTATUS status =
        create ? RegCreateKeyExW(root, rest.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr)
               : RegOpenKeyExW(root, rest.c_str(), 0, access, &key);
    if (status != ERROR_SUCCESS) return UniqueHkey();
    return UniqueHkey(key);
}

const wchar_t* TypeName(DWORD type) {
    switch (type) {
    case REG_SZ:
        return L"REG_SZ";
    case REG_EXPAND_SZ:
        return L"REG_EXPAND_SZ";
    case REG_BINARY:
        return L"REG_BINARY";
    case REG_DWORD:
        return L"REG_DWORD";
    case REG_MULTI_SZ:
        return L"REG_MULTI_SZ";
    case REG_QWORD:
        return L"REG_QWORD";
    case REG_NONE:
        return L"REG_NONE";
    // Types outside the list share this name, so a reader still gets an answer for them.
    default:
        return L"REG_OTHER";
    }
}

// Tries each type against TypeName, so the spellings exist in one place. A new type must be added
// to both this list and the switch. REG_OTHER is not accepted, as it names no single type.
DWORD TypeCode(const std::wstring& name) {
    for (DWORD type : {REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, REG_QWORD, REG_NONE})
        if (name == TypeName(type)) return type;
    throw std::runtime_error("unknown registry type");
}

std::string Hex(const std::vector<BYTE>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (BYTE b : bytes) {
        // The high half comes first, so 0x3F becomes 3f.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Reverses Hex: 3f00 gives the bytes 0x3F and 0x00, and an empty string gives none. A pair that
// does not begin with a number makes std::stoi throw.
std::vector<BYTE> Bytes(const std::wstring& hex) {
    if (hex.size() % 2) throw std::runtime_error("odd number of hex digits");
    std::vector<BYTE> out;
    for (size_t i = 0; i < hex.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

} // namespace

std::string RegistryGet(const std::wstring& path, const std::wstring& name) {
    UniqueHkey key = Open(path, KEY_READ, false);
    if (!key) return json::Obj({{"key", json::Bool(false)}, {"exists", json::Bool(false)}});
    DWORD type = 0, size = 0;
    // Without a data buffer the call reports only the type and the size, which the second call
    // needs.
    LSTATUS status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) return json::Obj({{"key", json::Bool(true)}, {"exists", json::Bool(false)}});
    std::vector<BYTE> data(size);
    status = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, data.data(), &size);
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot read the value");
    // The second call sets size to the bytes it delivered, so data is fitted to that.
    data.resize(size);
    return json::Obj({{"key", json::Bool(true)},
                      {"exists", json::Bool(true)},
                      {"type", json::Str(std::wstring(TypeName(type)))},
                      {"hex", json::Str(Hex(data))}});
}

// A key that cannot be opened gives null, while a key without values gives an empty array.
std::string RegistryValues(const std::wstring& path) {
    UniqueHkey key = Open(path, KEY_READ, false);
    if (!key) return json::Null();
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[16384];
        // A value name has at most 16383 characters, so this leaves room for the zero. The call
        // replaces length with the name's own length, so it must be set anew for each value.
        DWORD length = 16384, type = 0;
        if (RegEnumValueW(key.get(), i, name, &length, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(json::Obj({{"name", json::Str(std::wstring(name, length))},
                                   {"type", json::Str(std::wstring(TypeName(type)))}}));
    }
    return json::Arr(names);
}

void RegistrySet(const std::wstring& path, const std::wstring& name, const std::wstring& type,
                 const std::wstring& hexBytes) {
    UniqueHkey key = Open(path, KEY_WRITE, true);
    if (!key) throw std::runtime_error("cannot create the key");
    // The bytes are stored as given, so text must bring its own terminating zero: the REG_SZ value
    // A is 41000000 in UTF-16. A REG_DWORD of 1 is 01000000, low byte first.
    const std::vector<BYTE> data = Bytes(hexBytes);
    if (RegSetValueExW(key.get(), name.c_str(), 0, TypeCode(type), data.data(),
                       static_cast<DWORD>(data.size())) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write the value");
}

void RegistryDeleteValue(const std::wstring& path, const std::wstring& name) {
    UniqueHkey key = Open(path, KEY_WRITE, false);
    if (!key) return;
    const LSTATUS status = RegDeleteValueW(key.get(), name.c_str());
    // A value that is already absent counts as deleted, so the call can be repeated.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throw std::runtime_error("cannot delete the value");
}

void RegistryDeleteTree(const std::wstring& path) {
    std::wstring rest;
    const HKEY root = Root(path, rest);
    const LSTATUS status = RegDeleteTreeW(root, rest.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throw std::runtime_error("cannot delete the key");
    // RegDeleteTree leaves the key itself.
    RegDeleteKeyW(root, rest.c_str());
}
