#include "app/settings_store_win32.h"

#include <string>

#include "app/settings_values.h"
#include "framework/win_app.h"

namespace {
std::wstring Name(const char16_t* name) {
    return std::wstring(name, name + std::char_traits<char16_t>::length(name));
}

UINT ReadInt(const CWinApp& app, const char16_t* entry, int32_t def) {
    return app.GetProfileInt(Name(settings::kSection).c_str(), Name(entry).c_str(), def);
}

void WriteInt(const CWinApp& app, const char16_t* entry, int32_t value) {
    app.WriteProfileInt(Name(settings::kSection).c_str(), Name(entry).c_str(), value);
}
} // namespace

DialogSettings ReadDialogSettings(const CWinApp& app) {
    DialogSettings values{};
    values.shortDates =
        static_cast<int32_t>(ReadInt(app, settings::kShortDates, settings::kDefaultShortDates));
    values.sortColumn =
        settings::SortColumnFromStored(ReadInt(app, settings::kSortColumn, settings::kDefaultSortColumn));
    values.sortAscending =
        static_cast<int32_t>(ReadInt(app, settings::kSortAscending, settings::kDefaultSortAscending));
    values.notifyDays =
        settings::NotifyDaysFromStored(ReadInt(app, settings::kNotifyDays, settings::kDefaultNotifyDays));
    return values;
}

void WriteDialogSettings(const CWinApp& app, const DialogSettings& values) {
    WriteInt(app, settings::kShortDates, values.shortDates);
    WriteInt(app, settings::kSortColumn, settings::StoredFromSortColumn(values.sortColumn));
    WriteInt(app, settings::kSortAscending, values.sortAscending);
    WriteInt(app, settings::kNotifyDays, settings::StoredFromNotifyDays(values.notifyDays));
}

std::optional<RECT> ReadWindowPosition(const CWinApp& app) {
    const auto bytes =
        app.GetProfileBinary(Name(settings::kSection).c_str(), Name(settings::kWindowPosition).c_str());
    if (!bytes) return std::nullopt;
    const auto rc = settings::DecodeWindowPosition(bytes->data(), bytes->size());
    if (!rc) return std::nullopt;
    return RECT{rc->left, rc->top, rc->right, rc->bottom};
}

void WriteWindowPosition(const CWinApp& app, const RECT& rc) {
    const auto bytes =
        settings::EncodeWindowPosition({static_cast<int32_t>(rc.left), static_cast<int32_t>(rc.top),
                                        static_cast<int32_t>(rc.right), static_cast<int32_t>(rc.bottom)});
    app.WriteProfileBinary(Name(settings::kSection).c_str(), Name(settings::kWindowPosition).c_str(),
                           bytes.data(), static_cast<UINT>(bytes.size()));
}
