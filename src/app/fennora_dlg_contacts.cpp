// Contacts into the list and birthdays out to a calendar: the list's
// Import contacts... and Export to calendar... (see CImportDlg).
#include "app/fennora_dlg.h"

#include <commdlg.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/import_dlg.h"
#include "app/resource.h"
#include "contacts/birthday_calendar.h"
#include "contacts/contact_import.h"
#include "contacts/contacts_file.h"
#include "contacts/listed_people.h"
#include "data/byte_file_win32.h"
#include "data/code_page_win32.h"
#include "data/data_file_store_win32.h"
#include "data/data_file_win32.h"
#include "data/text_codecs.h"
#include "framework/unique_handle.h"
#include "framework/wide_text.h"

namespace {

// Room for a path typed or picked in a file dialog.
constexpr DWORD kPathRoom = 32768;

// The file chosen in the system's Open or Save As dialog, or none when the
// user cancelled; filter as OPENFILENAMEW takes it (pairs, two nulls at the end).
std::optional<std::wstring> AskPath(HWND owner, bool save, const wchar_t* title, const wchar_t* filter,
                                    const wchar_t* extension) {
    // The dialog writes the chosen path into this buffer. It starts out all nulls, so the dialog
    // opens with no file name filled in.
    std::wstring path(kPathRoom, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathRoom;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = extension;
    // Saving asks before an existing file is replaced, which matters because WriteWholeFile
    // overwrites without asking. Opening accepts only a file that exists.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL chosen = save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    // CommDlgExtendedError() 0 is a cancel; anything else the dialog could
    // not open, which is as good as no file chosen for the user here.
    if (!chosen) return std::nullopt;
    // Drops the unused room behind the path. Left in, its nulls would end the messages built from
    // the path right after the file name, as they are shown through c_str().
    path.resize(path.find(L'\0'));
    return path;
}

// The whole file's bytes, or the cause that it cannot be read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes, std::wstring& cause) {
    // A failed open comes back as null, and the cause must be taken at once, before another system
    // call can change the last error.
    const std::unique_ptr<CByteFile> file = OpenSharedReadFile(ToU16(path));
    if (!file) {
        cause = FileErrorCause(::GetLastError());
        return false;
    }
    // Appends blocks of up to 64 KB until Read returns 0 or less; a file of 150,000 bytes takes at
    // least three. An empty file succeeds with no bytes. A read failure arrives as an exception
    // and becomes a cause here, so callers only test the result.
    try {
        char buffer[1 << 16];
        for (int got; (got = file->Read(buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<size_t>(got));
    } catch (const CReadError&) {
        cause = FileErrorCause(::GetLastError());
        return false;
    }
    return true;
}

// Writes bytes as the whole file; false with the cause when it cannot.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes, std::wstring& cause) {
    // An existing file is emptied as it is opened, and no other program can open it until the
    // handle closes.
    const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // The tests run in order and stop at the first that fails, so nothing is written without a
    // handle. The flush is part of success: true means the system was also asked to put the bytes
    // on disk.
    if (!file ||
        !::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size() || !::FlushFileBuffers(file.get())) {
        cause = FileErrorCause(::GetLastError());
        return false;
    }
    return true;
}

} // namespace

// Goes from file to bytes to contacts to the import dialog. Cancelling the file choice ends it
// silently, and the later early exits each tell the user why.
void CFennoraDlg::OnImportContacts() {
    // DestroyWindow drops the people before the window goes, so there may be none to compare with.
    if (!m_pItems) return;
    const std::optional<std::wstring> path =
        AskPath(m_hWnd, false, L"Open contacts file",
                L"Contacts (*.vcf; *.csv)\0*.vcf;*.csv\0vCard files (*.vcf)\0*.vcf\0"
                L"CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0",
                nullptr);
    if (!path) return;
    auto tell = [this](const std::wstring& text, UINT icon) {
        ::MessageBoxW(m_hWnd, text.c_str(), m_strProgramName.c_str(), MB_OK | icon);
    };
    std::string bytes;
    std::wstring cause;
    if (!ReadWholeFile(*path, bytes, cause)) {
        tell(*path + L" cannot be read: " + cause + L".", MB_ICONERROR);
        return;
    }
    ContactsRead read = ReadContactsFile(bytes, ContactDecoding{CodePageDecoder, DecodeThreadAnsi});
    // Tested before the empty case, so that a file with a problem is not reported as merely having
    // no birthdays.
    if (!read.problem.empty()) {
        tell(*path + L" cannot be imported: " + ToWide(Utf8ToUtf16(read.problem)) + L". Nobody was added.",
             MB_ICONERROR);
        return;
    }
    if (read.contacts.empty()) {
        tell(*path + L" has no contact with a birthday Fennora can read. " + ToWide(LeftOutText(read.counts)),
             MB_ICONINFORMATION);
        return;
    }
    CListedPeople listed;
    listed.Reserve(m_pItems->Size());
    for (size_t row = 0; row < m_pItems->Size(); ++row)
        listed.Add(m_pItems->Row(row).m_item);
    // Takes over the contacts and the listed people; of the read result only the counts are used
    // from here on. Declared before the dialog, it also outlives it.
    const CContactImport import(std::move(read.contacts), std::move(listed));
    CImportDlg dialog(m_hInstance, this, import, read.counts, m_strProgramName,
                      [this](const std::vector<CItem>& people, bool asUtf8) {
                          // The store writes the data file first, and the list changes only once
                          // that is saved. The reply goes back to the dialog either way.
                          const EditReply reply = m_personStore.SaveAdded(people, asUtf8);
                          if (reply.kind == EditReply::Kind::Saved) ShowAddedPeople();
                          return reply;
                      });
    // The result is not needed, as saving and showing happen in the callback above.
    dialog.DoModal();
}

// Relies on a save having just succeeded, since both the people and the number come from what the
// store wrote.
void CFennoraDlg::ShowAddedPeople() {
    if (!m_pItems) return;
    // Must come before the search below: the rows found there have to be places in the newly
    // loaded order.
    m_pItems->Load(m_personStore.TakeWrittenPeople());
    // The first person added is selected, as after adding one.
    std::optional<size_t> select;
    // A person's number is not a row, so the rows are searched for it: if number 12 stands in the
    // fourth row, select becomes 3. The loop ends at the first match, and without one no row is
    // selected.
    if (const std::optional<int32_t> number = m_personStore.WrittenNumber()) {
        for (size_t row = 0; row < m_pItems->Size() && !select; ++row) {
            if (m_pItems->Row(row).m_item.m_nNumber == *number) select = row;
        }
    }
    ShowPeopleChange(select);
}

// Nothing is built until a path is chosen, and an empty list still gives a file.
void CFennoraDlg::OnExportCalendar() {
    if (!m_pItems) return;
    const std::optional<std::wstring> path = AskPath(
        m_hWnd, true, L"Save calendar as", L"iCalendar files (*.ics)\0*.ics\0All files (*.*)\0*.*\0", L"ics");
    if (!path) return;
    std::vector<CItem> people;
    people.reserve(m_pItems->Size());
    for (size_t row = 0; row < m_pItems->Size(); ++row)
        people.push_back(m_pItems->Row(row).m_item);
    size_t leftOut = 0;
    // Takes the lead time as now set in the window and the present time, and reports through
    // leftOut how many people it could not place.
    const std::string calendar =
        WriteBirthdayCalendar(people, m_nNotifyDays, static_cast<int64_t>(std::time(nullptr)), leftOut);
    std::wstring cause;
    // Written before the note about people left out, so that note appears only when the calendar
    // exists.
    if (!WriteWholeFile(*path, calendar, cause)) {
        const std::wstring text = *path + L" could not be written: " + cause + L".";
        ::MessageBoxW(m_hWnd, text.c_str(), m_strProgramName.c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    // Complete success shows no message. The wording follows the count: 1 gives "1 person has" and
    // "is", 3 gives "3 people have" and "are".
    if (leftOut > 0) {
        const std::wstring text = std::to_wstring(leftOut) +
                                  (leftOut == 1 ? L" person has" : L" people have") +
                                  L" no date that a calendar has and " + (leftOut == 1 ? L"is" : L"are") +
                                  L" left out of " + *path + L".";
        ::MessageBoxW(m_hWnd, text.c_str(), m_strProgramName.c_str(), MB_OK | MB_ICONINFORMATION);
    }
}
