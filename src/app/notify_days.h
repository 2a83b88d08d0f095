#pragma once
#include <cstdint>
#include <string_view>

#include "app/settings_values.h"
#include "data/decimal.h"

// The lead time typed into the box: read as wcstol reads a decimal number,
// then cut to 16 bits (40000 becomes -25536).
inline int16_t NotifyDaysFromText(std::u16string_view text) {
    return settings::NotifyDaysFromStored(static_cast<uint32_t>(ParseDecimal(text)));
}
