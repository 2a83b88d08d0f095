/*
 * Tells which open reminders have lost their person by hashing the reminders and walking the rows
 * once, instead of comparing each reminder with each row.
 */
#include "reminders/reminder_follow_up.h"

#include <functional>
#include <unordered_map>

namespace {

// Mixes the same six fields that ReminderPerson's operator== compares. Equal persons must hash
// equally, so a field dropped from the comparison has to go here too.
struct PersonHash {
    size_t operator()(const ReminderPerson& person) const {
        size_t hash = std::hash<std::u16string>()(person.name);
        const auto mix = [&hash](size_t value) {
            hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
        };
        mix(std::hash<std::u16string>()(person.email));
        mix(static_cast<size_t>(static_cast<uint32_t>(person.day)));
        mix(static_cast<size_t>(static_cast<uint32_t>(person.month)));
        mix(static_cast<size_t>(static_cast<uint32_t>(person.year)));
        mix(person.male ? 1 : 0);
        return hash;
    }
};

} // namespace

std::vector<bool> RemindersOfPeopleGone(const std::vector<ReminderPerson>& open, const CPeople& people) {
    std::vector<bool> gone(open.size(), true);
    if (open.empty()) return gone;
    // The open reminders by person, then one walk through the rows.
    std::unordered_multimap<ReminderPerson, size_t, PersonHash> byPerson;
    for (size_t i = 0; i < open.size(); ++i)
        byPerson.emplace(open[i], i);
    for (size_t row = 0; row < people.Size(); ++row) {
        const auto [first, last] = byPerson.equal_range(ReminderPerson::Of(people.Row(row).m_item));
        // Two reminders for one person are separate entries, so a single matching row clears both;
        // with no rows, every flag stays true.
        for (auto it = first; it != last; ++it)
            gone[it->second] = false;
    }
    return gone;
}
