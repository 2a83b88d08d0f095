/*
 * Starts programs and keeps their process handles by id for ExitCode and Kill. An entry stays
 * after its program ends: the open handle keeps the exit code readable and the id from being given
 * to another process.
 */
#include "process_table.h"

#include <stdexcept>

DWORD ProcessTable::Spawn(const std::wstring& exe, const std::wstring& arguments,
                          const std::wstring& directory) {
    // The quotes keep a path with spaces together as the program's first argument. CreateProcessW
    // may write to this text, so it needs a modifiable string.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &info))
        throw std::runtime_error("CreateProcess failed with error " + std::to_string(GetLastError()));
    UniqueHandle thread(info.hThread);
    processes_.emplace(info.dwProcessId, UniqueHandle(info.hProcess));
    return info.dwProcessId;
}

std::optional<DWORD> ProcessTable::ExitCode(DWORD pid) const {
    auto found = processes_.find(pid);
    if (found == processes_.end()) throw std::runtime_error("not a process of ours");
    // Asking the handle, not the code, tells a running process from one that exited with 259, the
    // value of STILL_ACTIVE.
    if (WaitForSingleObject(found->second.get(), 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(found->second.get(), &code);
    return code;
}

void ProcessTable::Kill(DWORD pid) {
    auto found = processes_.find(pid);
    if (found == processes_.end()) throw std::runtime_error("not a process of ours");
    TerminateProcess(found->second.get(), 255);
    // Termination finishes asynchronously; waiting up to 10 seconds lets a following ExitCode see
    // the end.
    WaitForSingleObject(found->second.get(), 10000);
}
