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
