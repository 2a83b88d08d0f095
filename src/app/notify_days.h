#pragma once
#include <cstdint>
#include <string_view>

#include "data/decimal.h"
#include "reminders/reminder_rule.h"

// The lead time typed into the box: read as wcstol reads a decimal number,
// then cut to 16 bits (40000 becomes -25536).
inline int16_t NotifyDaysFromText(std::u16string_view text) {
    return ToNotifyDays(static_cast<uint32_t>(ParseDecimal(text)));
}
