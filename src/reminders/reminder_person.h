#pragma once
#include <cstdint>
#include <string>

#include "data/item.h"

// Whom a reminder is for, told by what the record says rather than by the
// record object: records read from the file again are new objects, and the
// person must still be known. The record's number is left out, so that
// renumbered lines name the same people.
struct ReminderPerson {
    std::u16string name;
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    bool male = true;
    std::u16string email;

    static ReminderPerson Of(const CItem& item) {
        return {item.m_strName, item.m_nDay, item.m_nMonth, item.m_nYear, item.m_bMale, item.m_strEmail};
    }
    bool operator==(const ReminderPerson& other) const {
        return name == other.name && day == other.day && month == other.month && year == other.year &&
               male == other.male && email == other.email;
    }
    bool operator!=(const ReminderPerson& other) const { return !(*this == other); }
};
