/*
 * Runs two commands against a process whose id is the first argument, and returns the findings as
 * JSON text. WatchFade samples the top-level windows again and again until enough popups have
 * reached an opacity, the time runs out or the process ends. GdiObjects takes a single copy of the
 * handle table from the process's memory and counts its entries by type. RunPopupCommand chooses
 * between them by name.
 */
#include "popup_commands.h"

#include "framework/unique_handle.h"
#include "json.h"
#include "window_query.h"

#include <winternl.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// What the samples have shown of one window. The times count from the creation of the process,
// with -1 for not yet; rect is overwritten by each sample, so the last position remains.
struct Watched {
    HWND hwnd = nullptr;
    RECT rect{};
    long long visibleMs = -1;
    long long reachedMs = -1;
    // Grows only when the opacity changes: samples of 0, 0, 40, 40, 255 are kept as 0, 40, 255.
    std::vector<int> alphas;
};

// Carries two values through the single LPARAM of EnumWindows. The vector belongs to the caller
// and must outlive the enumeration.
struct TopLevels {
    DWORD pid;
    std::vector<HWND>* out;
};

BOOL CALLBACK AddTopLevel(HWND window, LPARAM param) {
    auto* collect = reinterpret_cast<TopLevels*>(param);
    if (WindowProcess(window) == collect->pid) collect->out->push_back(window);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

// Joins the two 32-bit halves through a union, because a FILETIME need not be aligned like a
// 64-bit integer.
long long Ticks(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<long long>(value.QuadPart);
}

// Both times count units of 100 nanoseconds, so 10000 of them make a millisecond: a difference of
// 25,000,000 gives 2500.
long long MillisecondsSince(const FILETIME& created) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return (Ticks(now) - Ticks(created)) / 10000;
}

std::string WatchFade(const Args& args) {
    const DWORD pid = static_cast<DWORD>(args.Int(0));
    const size_t count = static_cast<size_t>(args.Int(1));
    const int target = static_cast<int>(args.Int(2));
    const long long timeout = args.Int(3);
    const DWORD interval = static_cast<DWORD>(args.IntOr(4, 1));

    // GetProcessTimes needs the query right, and the wait that notices the end of the process
    // needs SYNCHRONIZE.
    UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid));
    if (!process) throw std::runtime_error("cannot open the process");
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process.get(), &created, &exited, &kernel, &user))
        throw std::runtime_error("GetProcessTimes failed");

    // The timeout counts from here, while reported times count from process creation. If the
    // process is 3000 ms old and the timeout is 5000, sampling goes on until now exceeds 8000.
    const long long start = MillisecondsSince(created);
    std::map<HWND, bool> popupClass; // the class test, once per window
    std::map<HWND, Watched> watched;
    std::vector<HWND> order;
    long long done = -1;
    long long samples = 0;
    while (true) {
        // Read once per pass, so all windows first seen in the same pass get the same time.
        const long long now = MillisecondsSince(created);
        std::vector<HWND> windows;
        TopLevels collect{pid, &windows};
        EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&collect));
        size_t reached = 0;
        for (HWND window : windows) {
            auto known = popupClass.find(window);
            // Searching backwards from position 0 can match only at the start, which makes rfind a
            // prefix test.
            if (known == popupClass.end())
                known = popupClass.emplace(window, WindowClass(window).rfind(L"Fennora:", 0) == 0).first;
            if (!known->second) continue;
            // Checked in every pass, unlike the class, because a window can be shown or made
            // layered after it was created.
            if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) || !IsWindowVisible(window))
                continue;
            // Finds the existing record or makes an empty one. The map sorts by handle, so order
            // separately keeps the sequence in which the popups appeared.
            auto [entry, added] = watched.try_emplace(window);
            Watched& popup = entry->second;
            if (added) {
                popup.hwnd = window;
                popup.visibleMs = now;
                order.push_back(window);
            }
            GetWindowRect(window, &popup.rect);
            COLORREF key = 0;
            BYTE alpha = 0;
            DWORD flags = 0;
            // The call fails for a layered window whose opacity was not set through
            // SetLayeredWindowAttributes. Such a popup is still reported, but without alphas.
            if (GetLayeredWindowAttributes(window, &key, &alpha, &flags) && (flags & LWA_ALPHA)) {
                if (popup.alphas.empty() || popup.alphas.back() != alpha) popup.alphas.push_back(alpha);
                // The match is exact, so with a target of 255 a sample of 250 does not count. The
                // first time is kept even if the opacity changes later.
                if (alpha == target && popup.reachedMs < 0) popup.reachedMs = now;
            }
            // Counts only popups that are visible in this pass, so one that has gone no longer
            // helps to reach count.
            if (popup.reachedMs >= 0) ++reached;
        }
        ++samples;
        if (reached >= count) {
            done = now;
            break;
        }
        // Comes after the success test, so the last sample can still succeed. Leaving here keeps
        // done at -1, which is reported as null.
        if (now - start > timeout || WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) break;
        Sleep(interval);
    }

    std::vector<std::string> popups;
    for (HWND window : order) {
        const Watched& popup = watched[window];
        std::vector<std::string> alphas;
        for (int alpha : popup.alphas)
            alphas.push_back(json::Num(alpha));
        popups.push_back(
            json::Obj({{"hwnd", json::Handle(window)},
                       {"rect", json::Rect(popup.rect)},
                       {"visible_ms", json::Num(popup.visibleMs)},
                       {"reached_ms", popup.reachedMs < 0 ? json::Null() : json::Num(popup.reachedMs)},
                       {"alphas", json::Arr(alphas)}}));
    }
    return json::Obj({{"start_ms", json::Num(start)},
                      {"done_ms", done < 0 ? json::Null() : json::Num(done)},
                      {"samples", json::Num(samples)},
                      {"popups", json::Arr(popups)}});
}

// The graphics objects of a process, read from its shared GDI handle table,
// whose address the process environment block holds. Each entry is 24
// bytes: the object's address, the owner's process id (16 bits) and a
// lock count, two bytes, the type and flags, and a user-side pointer.
struct HandleEntry {
    std::uint64_t object;
    std::uint16_t processId;
    std::uint16_t lock;
    std::uint16_t unique;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t userPointer;
};
// The table is copied into these records as raw bytes: 8 + 2 + 2 + 2 + 1 + 1 + 8 = 24. Any other
// size would shift the entries after the first.
static_assert(sizeof(HandleEntry) == 24, "the table's entry layout");
constexpr size_t kHandleCount = 0x10000;
// Chosen by the driver's own pointer size, as is the width of the pointer read from there, so the
// target must have the same pointer size.
constexpr size_t kPebGdiTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;

using QueryProcessFn = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

std::string GdiObjects(const Args& args) {
    const DWORD pid = static_cast<DWORD>(args.Int(0));
    UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (!process) throw std::runtime_error("cannot open the process");
    const auto query = reinterpret_cast<QueryProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    if (!query) throw std::runtime_error("no NtQueryInformationProcess");
    // PebBaseAddress is an address in the other process and can be followed only with
    // ReadProcessMemory.
    PROCESS_BASIC_INFORMATION basic{};
    if (query(process.get(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        throw std::runtime_error("NtQueryInformationProcess failed");
    void* table = nullptr;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process.get(),
                           reinterpret_cast<const char*>(basic.PebBaseAddress) + kPebGdiTableOffset, &table,
                           sizeof table, &read) ||
        !table)
        throw std::runtime_error("no GDI handle table");
    std::vector<HandleEntry> entries(kHandleCount);
    if (!ReadProcessMemory(process.get(), table, entries.data(), entries.size() * sizeof(HandleEntry), &read))
        throw std::runtime_error("cannot read the GDI handle table");
    std::map<int, long long> types;
    long long total = 0;
    // Goes by the bytes really copied, so no entry beyond them is counted.
    for (size_t i = 0; i < read / sizeof(HandleEntry); ++i) {
        // The owner field has 16 bits, so pid is cut to the same width before comparing: 70000
        // becomes 4464.
        const HandleEntry& entry = entries[i];
        // Windows shares the table among processes and marks the owner;
        // wine keeps one table per process and leaves the owner 0.
        const bool ours = entry.processId == 0 || entry.processId == static_cast<std::uint16_t>(pid);
        if (!entry.type || !entry.object || !ours) continue;
        // The mask drops the top bit, so 0x85 and 0x05 count as the same type. The map yields the
        // types in ascending order.
        ++types[entry.type & 0x7F];
        ++total;
    }
    std::vector<std::string> counts;
    for (const auto& [type, count] : types)
        counts.push_back(json::Obj({{"type", json::Num(type)}, {"count", json::Num(count)}}));
    return json::Obj({{"total", json::Num(total)}, {"types", json::Arr(counts)}});
}

} // namespace

// An unknown name leaves result untouched, so the caller can offer the name elsewhere.
bool RunPopupCommand(const std::wstring& name, const Args& args, std::string& result) {
    if (name == L"watch_fade") {
        result = WatchFade(args);
        return true;
    }
    if (name == L"gdi_objects") {
        result = GdiObjects(args);
        return true;
    }
    return false;
}
