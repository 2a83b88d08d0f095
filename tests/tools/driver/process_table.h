// The programs the driver starts, with their exit codes.
#pragma once

#include "framework/unique_handle.h"

#include <map>
#include <optional>
#include <string>

class ProcessTable {
  public:
    ProcessTable() = default;
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;

    // Returns the process id.
    DWORD Spawn(const std::wstring& exe, const std::wstring& arguments, const std::wstring& directory);
    // Empty while the process runs.
    std::optional<DWORD> ExitCode(DWORD pid) const;
    void Kill(DWORD pid);

  private:
    std::map<DWORD, UniqueHandle> processes_;
};
