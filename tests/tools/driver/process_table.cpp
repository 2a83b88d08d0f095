#include "process_table.h"

#include "json.h"
#include "window_query.h"

#include <stdexcept>
#include <vector>

namespace {

struct ShowEvent {
    DWORD pid;
    DWORD event;
    HWND window;
    std::wstring text;
    std::wstring className;
    DWORD tick;
};

// A WinEvent callback has no context parameter: the events of every watched
// process go to this one list.
std::vector<ShowEvent>& EventLog() {
    static std::vector<ShowEvent> log;
    return log;
}

DWORD ProcessOfThread(DWORD threadId) {
    UniqueHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId));
    return thread ? GetProcessIdOfThread(thread.get()) : 0;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD threadId, DWORD) {
    if (object != OBJID_WINDOW || !window) return;
    // Out-of-context events arrive later: the window may be gone by now.
    DWORD pid = WindowProcess(window);
    if (!pid) pid = ProcessOfThread(threadId);
    EventLog().push_back({pid, event, window, WindowText(window), WindowClass(window), GetTickCount()});
}

} // namespace

ProcessTable::~ProcessTable() = default;

DWORD ProcessTable::Spawn(const std::wstring& exe, const std::wstring& arguments,
                          const std::wstring& directory, bool watchShows) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const DWORD flags = watchShows ? CREATE_SUSPENDED : 0;
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &info))
        throw std::runtime_error("CreateProcess failed with error " + std::to_string(GetLastError()));
    UniqueHandle thread(info.hThread);
    processes_.emplace(info.dwProcessId, UniqueHandle(info.hProcess));
    if (watchShows) {
        HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE, nullptr, OnWinEvent,
                                             info.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        if (!hook) {
            TerminateProcess(info.hProcess, 1);
            throw std::runtime_error("SetWinEventHook failed");
        }
        hooks_.emplace(info.dwProcessId, UniqueWinEventHook(hook));
        ResumeThread(thread.get());
    }
    return info.dwProcessId;
}

std::optional<DWORD> ProcessTable::ExitCode(DWORD pid) const {
    auto found = processes_.find(pid);
    if (found == processes_.end()) throw std::runtime_error("not a process of ours");
    if (WaitForSingleObject(found->second.get(), 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(found->second.get(), &code);
    return code;
}

void ProcessTable::Kill(DWORD pid) {
    auto found = processes_.find(pid);
    if (found == processes_.end()) throw std::runtime_error("not a process of ours");
    TerminateProcess(found->second.get(), 255);
    WaitForSingleObject(found->second.get(), 10000);
}

std::string ProcessTable::Events(DWORD pid) const {
    std::vector<std::string> out;
    for (const ShowEvent& e : EventLog()) {
        if (e.pid != pid) continue;
        out.push_back(
            json::Obj({{"event", json::Str(std::string(e.event == EVENT_OBJECT_SHOW ? "show" : "hide"))},
                       {"hwnd", json::Handle(e.window)},
                       {"text", json::Str(e.text)},
                       {"class", json::Str(e.className)},
                       {"tick", json::Num(e.tick)}}));
    }
    return json::Arr(out);
}
