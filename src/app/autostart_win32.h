#pragma once
#include <string>
#include <utility>

// "Start with Windows": the value "Fennora" under the current user's Run
// key, holding the program's full path in quotes and "/minimized". It is read
// and written at once, apart from the settings.
class CAutostart {
  public:
    // For the running program's file.
    CAutostart();
    // For the program file at programPath.
    explicit CAutostart(std::wstring programPath) : m_strProgramPath(std::move(programPath)) {}

    // The value is there and starts this program file.
    bool IsOn() const;
    // Writes the value for this program file, over one that names another,
    // or deletes it. Registry failures are not reported: IsOn then shows
    // what is stored.
    void SetOn(bool on) const;

  private:
    std::wstring m_strProgramPath;
};
