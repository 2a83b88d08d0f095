#pragma once
#include <vector>

#include "data/people.h"
#include "reminders/reminder_person.h"

// Which open reminders show what the list no longer has: true at the place
// of each reminder whose person no row holds any more (deleted, or changed
// by an edit or a reload; the record's number does not count). The others
// stay as they are: a check opens no second popup for them.
std::vector<bool> RemindersOfPeopleGone(const std::vector<ReminderPerson>& open, const CPeople& people);
