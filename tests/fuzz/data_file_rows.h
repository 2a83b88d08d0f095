#pragma once
// The data file fuzz target's checks of what the records become: the list
// rows on a made-up today, the reminder rule, and fennora-cli's record store
// and list order.
#include <cstdint>
#include <vector>

#include "data/calendar.h"
#include "data/item.h"
#include "data/row_texts.h"

struct RowSetting {
    Date today;
    bool shortDates = false;
    int16_t notifyDays = 3;
};

// The calendar of the program, written out on its own: every fourth year
// is a leap year.
int MonthLength(int month, int year);

// Each record's row texts: a Days Left of 0-366 and an age that agree with
// a day-by-day walk of the calendar for every real date, texts that read
// back as the record's values for every other one, and the reminder rule on
// them. Returns the rows.
std::vector<RowTexts> CheckRows(const std::vector<CItem>& items, const RowSetting& setting);

// fennora-cli's store gives the records back, and its list order is that of
// the window's people (CPeople) and the comparison's, ties in file order,
// for every column and direction.
void CheckStoreAndOrder(const std::vector<CItem>& items, const std::vector<RowTexts>& rows,
                        const RowSetting& setting);
