#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item.h"

// The lead time in days is kept as a signed 16-bit number, however it is
// given (a stored setting, the lead-time box, a command-line number): only
// the low 16 bits count, so 40000 means -25536.
inline constexpr int16_t ToNotifyDays(uint32_t number) {
    const uint32_t low = number & 0xFFFFu;
    return static_cast<int16_t>(low >= 0x8000u ? static_cast<int32_t>(low) - 0x10000
                                               : static_cast<int32_t>(low));
}
inline constexpr int16_t kDefaultNotifyDays = 3;

// A row is due when its Days Left text starts with a digit and its number
// is at most the lead time. The whole number counts: a count beyond the
// 16-bit range is never due.
bool IsDue(std::u16string_view daysLeftText, int16_t notifyDays);

// The lines of one reminder popup.
struct ReminderTexts {
    std::u16string headline; // "<name> has birthday!"
    std::u16string ageLine;  // "He's 38." / "She's 38."; empty for a birthday without a year
    std::u16string dateLine; // "Date of birth: 7 March 1985"
    std::u16string email;    // may be empty
};

// The popup's lines from the record and its row's Age and Birthday texts.
ReminderTexts MakeReminderTexts(const CItem& item, std::u16string_view ageText,
                                std::u16string_view birthdayText);
