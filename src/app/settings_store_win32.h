#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

class CWinApp;

// The four numbers the dialog keeps as working copies.
struct DialogSettings {
    int32_t shortDates;
    uint8_t sortColumn;
    int32_t sortAscending;
    int16_t notifyDays;
};

// The dialog's settings in the application's registry profile.
class CSettingsStore {
  public:
    // `app` holds the profile and must outlive the store.
    explicit CSettingsStore(const CWinApp& app) : m_app(app) {}

    // Each value from the profile, or its default when missing or of another type.
    DialogSettings ReadDialogSettings() const;
    // Stores ShortDates, SortColumn, SortAscending and NotifyDays, in this order.
    // A failed write is not reported: the next start simply sees the old value.
    void WriteDialogSettings(const DialogSettings& values) const;

    // The saved window rectangle; nothing when absent or not exactly 16 bytes.
    std::optional<RECT> ReadWindowPosition() const;
    // A failed write is not reported either.
    void WriteWindowPosition(const RECT& rc) const;

  private:
    UINT ReadInt(const char16_t* entry, int32_t def) const;
    void WriteInt(const char16_t* entry, int32_t value) const;

    const CWinApp& m_app;
};
