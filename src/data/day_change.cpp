#include "data/day_change.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
// Walks over at most this many days that the clock still shows as today.
constexpr int kMaxDaySteps = 4;

int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

} // namespace

LocalTime LocalTimeAt(int64_t utcSeconds) {
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return LocalTime{Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                     local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

int64_t UtcNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool SameDate(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

int64_t NextDateChange(int64_t utcSeconds, const LocalTimeFn& localTime) {
    const Date today = localTime(utcSeconds).date;
    const auto isToday = [&](int64_t at) { return SameDate(localTime(at).date, today); };

    // The wall clock's guess of the next midnight falls short when the clock
    // goes back before it (a day of 25 hours): guess again from there.
    int64_t lo = utcSeconds;
    int64_t hi = utcSeconds;
    LocalTime at = localTime(hi);
    for (int step = 0; SameDate(at.date, today); ++step) {
        if (step == kMaxDaySteps) return hi;
        lo = hi;
        hi += std::max<int64_t>(1, kSecondsPerDay - at.secondOfDay);
        at = localTime(hi);
    }
    // hi is past the change; it overshoots when the clock went forward on
    // the way (a day of 23 hours). Midnight by hi's own offset is the answer
    // unless the clock skipped it.
    const int64_t midnight = hi - at.secondOfDay;
    if (midnight > lo) {
        if (isToday(midnight)) {
            lo = midnight;
        } else {
            if (isToday(midnight - 1)) return midnight;
            hi = midnight;
        }
    }
    while (hi - lo > 1) {
        const int64_t middle = lo + (hi - lo) / 2;
        (isToday(middle) ? lo : hi) = middle;
    }
    return hi;
}

DayCheck CheckDay(const Date& shown, int64_t utcNowMs, const LocalTimeFn& localTime) {
    const int64_t nowSeconds = FloorDiv(utcNowMs, 1000);
    DayCheck check;
    check.today = localTime(nowSeconds).date;
    check.changed = !SameDate(check.today, shown);
    const int64_t wait = NextDateChange(nowSeconds, localTime) * 1000 - utcNowMs + kPastDateChangeMs;
    check.waitMs = static_cast<uint32_t>(std::clamp<int64_t>(wait, kMinDayWaitMs, kMaxDayWaitMs));
    return check;
}
