// The programs the driver starts, with their exit codes and, on request, a
// record of every window they show or hide from their first instruction on.
#pragma once

#include "unique_handle.h"

#include <map>
#include <optional>
#include <string>

class ProcessTable {
  public:
    ProcessTable() = default;
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;
    ~ProcessTable();

    // Returns the process id. With watchShows, show and hide events of the
    // process's windows are recorded before it runs its first instruction.
    DWORD Spawn(const std::wstring& exe, const std::wstring& arguments, const std::wstring& directory,
                bool watchShows);
    // Empty while the process runs.
    std::optional<DWORD> ExitCode(DWORD pid) const;
    void Kill(DWORD pid);
    // The recorded events of one process as a JSON array.
    std::string Events(DWORD pid) const;

  private:
    std::map<DWORD, UniqueHandle> processes_;
    std::map<DWORD, UniqueWinEventHook> hooks_;
};
