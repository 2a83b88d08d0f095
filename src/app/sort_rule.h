#pragma once
#include <cstdint>

// The direction after a click on column `clicked`: the other way round when
// it is the column sorted by now, the current direction for any other column.
// Directions are flags: a stored nonzero value other than 1 is kept as it is.
inline int32_t DirectionAfterColumnClick(int clicked, uint8_t sortColumn, int32_t ascending) {
    if (clicked == static_cast<int>(sortColumn)) return ascending ? 0 : 1;
    return ascending;
}
