/*
 * Reads, tests and writes the one registry value that starts the program at logon. A query reads
 * the stored command afresh and compares its path with the one fixed at construction, while a
 * change builds the command from that same path. No registry text is kept between calls, so an
 * edit made elsewhere shows at the next query.
 */
#include "app/autostart_win32.h"

#include <windows.h>

#include <optional>

#include "app/autostart_command.h"
#include "framework/module_path.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

const wchar_t* ValueName() {
    return AsWide(kAutostartValueName);
}

// The Run value's text, environment references expanded; nothing when it is
// missing or not a string.
std::optional<std::wstring> ReadCommand() {
    // Also takes REG_EXPAND_SZ, expanded: asking for that type itself would
    // return it unexpanded.
    constexpr DWORD kStrings = RRF_RT_REG_SZ;
    DWORD size = 0;
    // With no buffer this call only reports the size, in bytes.
    if (::RegGetValueW(HKEY_CURRENT_USER, kRunKey, ValueName(), kStrings, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text;
    LSTATUS status = ERROR_MORE_DATA;
    // The value may grow between the two calls.
    while (status == ERROR_MORE_DATA) {
        // Bytes become characters, plus one spare: 50 bytes give 26 characters. A value that has
        // grown fails with the new size, which the next round uses.
        text.resize(size / sizeof(wchar_t) + 1);
        size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status =
            ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, ValueName(), kStrings, nullptr, text.data(), &size);
    }
    if (status != ERROR_SUCCESS) return std::nullopt;
    // Cuts the terminator and the spare room, which would otherwise count as text.
    text.resize(::wcsnlen(text.c_str(), text.size()));
    return text;
}

bool SamePath(std::u16string_view a, std::u16string_view b) {
    // The lengths are passed because views need not end in a null; TRUE ignores case.
    return ::CompareStringOrdinal(AsWide(a.data()), static_cast<int>(a.size()), AsWide(b.data()),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

CAutostart::CAutostart() : m_strProgramPath(ModuleFilePath()) {}

bool CAutostart::IsOn() const {
    const std::optional<std::wstring> command = ReadCommand();
    return command && CommandStartsProgram(ToU16(*command), ToU16(m_strProgramPath), SamePath);
}

void CAutostart::SetOn(bool on) const {
    HKEY raw = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &raw, nullptr) != ERROR_SUCCESS)
        return;
    const UniqueHkey key(raw);
    // Switching off deletes the value whichever program it names.
    if (!on) {
        ::RegDeleteValueW(key.get(), ValueName());
        return;
    }
    const std::u16string command = AutostartCommand(ToU16(m_strProgramPath));
    ::RegSetValueExW(key.get(), ValueName(), 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                     static_cast<DWORD>((command.size() + 1) * sizeof(char16_t)));
}
