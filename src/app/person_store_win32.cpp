#include "app/person_store.h"

#include <windows.h>

#include "data/data_file_win32.h"

std::optional<CPersonStore::Stamp> CPersonStore::CurrentStamp() {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(DataFilePath().c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    Stamp stamp;
    stamp.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.writeTime = (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

bool CPersonStore::IsOwnSave() const {
    if (!m_written) return false;
    const std::optional<Stamp> now = CurrentStamp();
    return now && now->size == m_written->size && now->writeTime == m_written->writeTime;
}

EditReply CPersonStore::Save(const PersonChange&, bool) {
    EditReply reply;
    reply.kind = EditReply::Kind::Failed;
    reply.message = u"Saving is not available yet.";
    return reply;
}
