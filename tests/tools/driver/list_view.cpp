/*
 * Queries a list view that may belong to another process. Messages that take a structure need it
 * at an address the list's own process can use, so the column and row readers write a record into
 * a RemoteRecord, send the message and read the answer back before the block is used again.
 * Messages that carry plain numbers, as in ReadListState, need no such block. Rectangles arrive in
 * client coordinates and leave in screen coordinates.
 */
#include "list_view.h"

#include "remote_buffer.h"

#include <commctrl.h>

#include <stdexcept>

namespace {

// Room for the longest name a line of the data file can hold (2047 characters).
constexpr size_t kTextChars = 4096;

// One block in the target: the record first, then the text buffer it points to.
template <class Record> struct RemoteRecord {
    // The text starts at offset sizeof(Record) and takes 4096 * 2 = 8192 bytes, a wchar_t being
    // two bytes on Windows.
    explicit RemoteRecord(HWND window) : buffer(window, sizeof(Record) + kTextChars * sizeof(wchar_t)) {}
    wchar_t* RemoteText() const { return reinterpret_cast<wchar_t*>(buffer.At(sizeof(Record))); }
    // Copies the whole text area, then cuts it at the first zero, which also drops what a longer,
    // earlier text left behind. wcsnlen bounds the search, so text without a terminator yields
    // 4096 characters.
    std::wstring ReadText() const {
        std::wstring text(kTextChars, L'\0');
        buffer.Read(text.data(), kTextChars * sizeof(wchar_t), sizeof(Record));
        text.resize(wcsnlen(text.c_str(), kTextChars));
        return text;
    }
    RemoteBuffer buffer;
};

// The answer is a window handle, which is valid in every process of the session, so no remote
// memory is needed.
HWND HeaderOf(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    if (!header) throw std::runtime_error("the list has no header");
    return header;
}

// A list view has no message for its number of columns; its header holds one item per column.
int ColumnCount(HWND list) {
    return static_cast<int>(SendMessageW(HeaderOf(list), HDM_GETITEMCOUNT, 0, 0));
}

} // namespace

std::vector<ListColumn> ReadListColumns(HWND list) {
    const HWND header = HeaderOf(list);
    const int count = ColumnCount(list);
    std::vector<ListColumn> columns;
    // Both blocks are allocated once and reused for each column, since an allocation in the other
    // process costs far more than a write.
    RemoteRecord<LVCOLUMNW> column(list);
    RemoteBuffer rect(header, sizeof(RECT));
    for (int i = 0; i < count; ++i) {
        LVCOLUMNW record{};
        record.mask = LVCF_TEXT | LVCF_WIDTH;
        // This must be an address in the target process, because the list itself writes the text
        // there.
        record.pszText = column.RemoteText();
        record.cchTextMax = static_cast<int>(kTextChars);
        column.buffer.Write(&record, sizeof record);
        if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(column.buffer.At())))
            throw std::runtime_error("LVM_GETCOLUMNW failed");
        // The width comes back in the remote copy of the record; the local one still holds what
        // was sent.
        column.buffer.Read(&record, sizeof record);
        ListColumn out;
        out.text = column.ReadText();
        out.width = record.cx;
        if (!SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(rect.At())))
            throw std::runtime_error("HDM_GETITEMRECT failed");
        rect.Read(&out.screenRect, sizeof(RECT));
        // A RECT has the layout of two POINTs, so a count of 2 converts both corners from the
        // header's client area.
        MapWindowPoints(header, HWND_DESKTOP, reinterpret_cast<POINT*>(&out.screenRect), 2);
        columns.push_back(out);
    }
    return columns;
}

namespace {

// Sends one message per cell through the caller's block, so that reading many rows needs only one
// allocation. With no columns nothing is sent: texts stays empty and image stays -1.
ListRow ReadRow(HWND list, int row, int columns, RemoteRecord<LVITEMW>& item) {
    ListRow out;
    for (int column = 0; column < columns; ++column) {
        LVITEMW record{};
        // The image is taken from column 0 alone, so the other cells do not ask for it.
        record.mask = LVIF_TEXT | (column == 0 ? LVIF_IMAGE : 0u);
        record.iItem = row;
        record.iSubItem = column;
        record.pszText = item.RemoteText();
        record.cchTextMax = static_cast<int>(kTextChars);
        item.buffer.Write(&record, sizeof record);
        if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item.buffer.At())))
            throw std::runtime_error("LVM_GETITEMW failed");
        item.buffer.Read(&record, sizeof record);
        // The list may answer with a pointer to its own copy of the text.
        if (record.pszText == item.RemoteText()) {
            out.texts.push_back(item.ReadText());
        } else {
            // LVM_GETITEMTEXTW copies the text into the buffer it is given, so the answer can be
            // read from the block again. A separate record keeps record.iImage intact for column 0
            // below.
            LVITEMW textOnly{};
            textOnly.iSubItem = column;
            textOnly.pszText = item.RemoteText();
            textOnly.cchTextMax = static_cast<int>(kTextChars);
            item.buffer.Write(&textOnly, sizeof textOnly);
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(item.buffer.At()));
            out.texts.push_back(item.ReadText());
        }
        if (column == 0) out.image = record.iImage;
    }
    return out;
}

} // namespace

std::vector<ListRow> ReadListRows(HWND list) {
    const int columns = ColumnCount(list);
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<ListRow> rows;
    RemoteRecord<LVITEMW> item(list);
    for (int row = 0; row < count; ++row)
        rows.push_back(ReadRow(list, row, columns, item));
    return rows;
}

// Allocates a block for this one row. When there are columns, a row out of range makes
// LVM_GETITEMW fail, which throws.
ListRow ReadListRow(HWND list, int row) {
    RemoteRecord<LVITEMW> item(list);
    return ReadRow(list, row, ColumnCount(list), item);
}

ListState ReadListState(HWND list) {
    ListState state;
    state.count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Each search starts after the given row, and -1 stands before the first one. With rows 2 and
    // 5 selected, row goes -1, 2, 5, -1, and the last value ends the loop.
    for (int row = -1;;) {
        row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED));
        if (row < 0) break;
        state.selected.push_back(row);
    }
    state.focused =
        static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    state.top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
    state.perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    return state;
}

RECT ListRowRect(HWND list, int row) {
    RemoteBuffer buffer(list, sizeof(RECT));
    RECT rect{};
    // LVM_GETITEMRECT reads from left which rectangle is wanted and then overwrites it with the
    // answer, so the structure must be written before the message is sent.
    rect.left = LVIR_BOUNDS;
    buffer.Write(&rect, sizeof rect);
    if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer.At())))
        throw std::runtime_error("LVM_GETITEMRECT failed");
    buffer.Read(&rect, sizeof rect);
    MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
