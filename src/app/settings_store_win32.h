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

// Each value from the profile, or its default when missing or of another type.
DialogSettings ReadDialogSettings(const CWinApp& app);
// Stores ShortDates, SortColumn, SortAscending and NotifyDays, in this order.
// A failed write is not reported: the next start simply sees the old value.
void WriteDialogSettings(const CWinApp& app, const DialogSettings& values);

// The saved window rectangle; nothing when absent or not exactly 16 bytes.
std::optional<RECT> ReadWindowPosition(const CWinApp& app);
// A failed write is not reported either.
void WriteWindowPosition(const CWinApp& app, const RECT& rc);
