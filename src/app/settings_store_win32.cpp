/*
 * Loads and stores the dialog's settings and the window's position in the application's profile,
 * all under one section. Single numbers go through ReadInt and WriteInt, with a default for each
 * one read, while the position is one binary value that is encoded and decoded as a whole.
 */
#include "app/settings_store_win32.h"

#include "app/settings_values.h"
#include "framework/wide_text.h"
#include "framework/win_app.h"
#include "geometry/rect_win32.h"

DialogSettings CSettingsStore::ReadDialogSettings() const {
    DialogSettings values{};
    // ReadInt returns an unsigned number; the cast brings a negative value back, so 4294967295
    // becomes -1.
    values.shortDates = static_cast<int32_t>(ReadInt(settings::kShortDates, settings::kDefaultShortDates));
    values.sortColumn = ToSortColumn(ReadInt(settings::kSortColumn, kDefaultSortColumn));
    values.sortAscending =
        static_cast<int32_t>(ReadInt(settings::kSortAscending, settings::kDefaultSortAscending));
    // The same cut to 16 bits as for a typed lead time: a stored 40000 is read as -25536.
    values.notifyDays = ToNotifyDays(ReadInt(settings::kNotifyDays, kDefaultNotifyDays));
    return values;
}

void CSettingsStore::WriteDialogSettings(const DialogSettings& values) const {
    WriteInt(settings::kShortDates, values.shortDates);
    WriteInt(settings::kSortColumn, settings::StoredFromSortColumn(values.sortColumn));
    WriteInt(settings::kSortAscending, values.sortAscending);
    WriteInt(settings::kNotifyDays, settings::StoredFromNotifyDays(values.notifyDays));
}

std::optional<RECT> CSettingsStore::ReadWindowPosition() const {
    const auto bytes = m_app.GetProfileBinary(AsWide(settings::kSection), AsWide(settings::kWindowPosition));
    if (!bytes) return std::nullopt;
    const auto rc = settings::DecodeWindowPosition(bytes->data(), bytes->size());
    // Bytes that cannot be decoded count the same as no stored position.
    if (!rc) return std::nullopt;
    return ToRECT(*rc);
}

void CSettingsStore::WriteWindowPosition(const RECT& rc) const {
    const auto bytes = settings::EncodeWindowPosition(ToRect(rc));
    m_app.WriteProfileBinary(AsWide(settings::kSection), AsWide(settings::kWindowPosition), bytes.data(),
                             static_cast<UINT>(bytes.size()));
}

UINT CSettingsStore::ReadInt(const char16_t* entry, int32_t def) const {
    return m_app.GetProfileInt(AsWide(settings::kSection), AsWide(entry), def);
}

void CSettingsStore::WriteInt(const char16_t* entry, int32_t value) const {
    m_app.WriteProfileInt(AsWide(settings::kSection), AsWide(entry), value);
}
