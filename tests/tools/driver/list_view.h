// Reads a list view of another process: its columns and its rows as shown.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ListColumn {
    std::wstring text;
    int width = 0;
    RECT screenRect{}; // the header item, in screen pixels
};

struct ListRow {
    std::vector<std::wstring> texts;
    int image = -1;
};

std::vector<ListColumn> ReadListColumns(HWND list);
std::vector<ListRow> ReadListRows(HWND list);
ListRow ReadListRow(HWND list, int row);

// Which rows are selected and which has the focus (-1: none), and the first
// row in view.
struct ListState {
    int count = 0;
    std::vector<int> selected;
    int focused = -1;
    int top = 0;
    int perPage = 0;
};

ListState ReadListState(HWND list);
// A row's rectangle (LVIR_BOUNDS), in screen pixels.
RECT ListRowRect(HWND list, int row);
