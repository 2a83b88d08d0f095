/*
 * Builds a JSON object from a file's version resource, with one string resource added when a
 * second argument gives its id. VersionInfo loads the version block once, and VerQueryValueW then
 * hands out pointers into it, so the block must stay alive and unchanged while they are used. A
 * missing version resource or fixed part throws, absent texts are left out, and an absent string
 * becomes null.
 */
#include "version_info.h"

#include "json.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

// Lets std::unique_ptr release a module. HMODULE is itself a pointer, so the alias strips that
// level first; a null module is not passed to this deleter.
struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

const wchar_t* const kStandardNames[] = {
    L"Comments",     L"CompanyName",    L"FileDescription", L"FileVersion",
    L"InternalName", L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
    L"PrivateBuild", L"ProductName",    L"ProductVersion",  L"SpecialBuild",
};

// Each DWORD packs two 16-bit parts, the higher one first: 0x00010002 and 0x00030004 give
// [1,2,3,4].
std::string Numbers(DWORD high, DWORD low) {
    return json::Arr(
        {json::Num(HIWORD(high)), json::Num(LOWORD(high)), json::Num(HIWORD(low)), json::Num(LOWORD(low))});
}

// The text of a version value, or false when the block has no such value.
bool QueryText(const std::vector<BYTE>& block, const std::wstring& path, std::wstring& text) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value) return false;
    // For texts the length counts characters, not bytes. The copy makes text independent of the
    // block.
    text.assign(static_cast<const wchar_t*>(value), length);
    // The length counts the terminating zero when there is one.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return true;
}

std::string StringResource(const std::wstring& path, UINT id) {
    // Loaded as data, the file's resources can be read without running its code.
    const UniqueModule module(
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) throw std::runtime_error("LoadLibraryEx failed: " + std::to_string(GetLastError()));
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadString hands out a pointer into the resource.
    const int length = LoadStringW(module.get(), id, reinterpret_cast<LPWSTR>(&text), 0);
    // A string in the resource has no terminating zero, so length alone marks its end. The text is
    // copied while module is still loaded.
    if (length <= 0 || !text) return json::Null();
    return json::Str(std::wstring(text, static_cast<size_t>(length)));
}

} // namespace

std::string VersionInfo(const Args& args, ProcessTable&) {
    const std::wstring& path = args.Text(0);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) throw std::runtime_error("no version resource: " + std::to_string(GetLastError()));
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        throw std::runtime_error("GetFileVersionInfo failed: " + std::to_string(GetLastError()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The path of a single backslash names the fixed part. Its size and signature are checked
    // before any other field is used.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof *fixed || fixed->dwSignature != VS_FFI_SIGNATURE)
        throw std::runtime_error("no fixed version information");

    // Matches the resource's layout of two WORDs per entry, so a size of 8 bytes means two
    // translations.
    struct Translation {
        WORD language, codePage;
    };
    Translation* translations = nullptr;
    UINT translationsSize = 0;
    // If the block has no translations the pointer stays null, the loop is skipped, and both the
    // list and the strings come out empty.
    VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                   &translationsSize);
    std::vector<std::string> translationList;
    std::vector<std::string> strings;
    for (UINT i = 0; translations && i < translationsSize / sizeof(Translation); ++i) {
        translationList.push_back(
            json::Arr({json::Num(translations[i].language), json::Num(translations[i].codePage)}));
        // All translations are listed, but the texts are read for the first one only.
        if (i != 0) continue;
        wchar_t prefix[64];
        // The block names its string tables by language and code page in four hex digits each:
        // 0x0409 and 1200 give \StringFileInfo\040904b0\. That is 25 characters, well within the
        // 64.
        std::swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language,
                      translations[0].codePage);
        for (const wchar_t* name : kStandardNames) {
            std::wstring text;
            if (QueryText(block, prefix + std::wstring(name), text))
                strings.push_back(json::Str(std::wstring(name)) + ":" + json::Str(text));
        }
    }
    // Joined by hand because json::Obj takes a fixed list of members, while the names found here
    // differ from file to file.
    std::string stringsObject = "{";
    for (size_t i = 0; i < strings.size(); ++i)
        stringsObject += (i ? "," : "") + strings[i];
    stringsObject += "}";

    // The mask says which flag bits are valid, so the others are cleared from file_flags.
    return json::Obj(
        {{"file_version", Numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS)},
         {"product_version", Numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS)},
         {"file_flags", json::Num(fixed->dwFileFlags & fixed->dwFileFlagsMask)},
         {"file_os", json::Num(fixed->dwFileOS)},
         {"file_type", json::Num(fixed->dwFileType)},
         {"translations", json::Arr(translationList)},
         {"strings", stringsObject},
         {"string", args.Size() > 1 ? StringResource(path, static_cast<UINT>(args.Int(1))) : json::Null()}});
}
