#pragma once

namespace fort {

// The seven-day check-in: the server's 0-based day index ("userinfo" "days")
// and one bit per day index ("7dayinfo" "info"). Both come from the server,
// so a day is range-checked before it names a bit.
namespace check_in {

constexpr int kDays = 7;

// Day index 0 to 6.
inline bool isCheckInDay(int day) { return day >= 0 && day < kDays; }

// Whether the day's bit is set; false for a day outside 0 to 6.
inline bool isMarked(int info, int day) {
    return isCheckInDay(day) && (static_cast<unsigned>(info) & (1u << day)) != 0;
}

// Whether the check-in is offered on that day: a day 0 to 6 whose bit is clear.
inline bool isOffered(int days, int info) { return isCheckInDay(days) && !isMarked(info, days); }

// The bits with the day's set; unchanged for a day outside 0 to 6.
inline int withMarked(int info, int day) {
    return isCheckInDay(day) ? static_cast<int>(static_cast<unsigned>(info) | (1u << day)) : info;
}

// The gems of a day's gift: 3, 6, ... 21; 0 outside the seven days.
inline int giftGems(int day) { return isCheckInDay(day) ? 3 * day + 3 : 0; }

}  // namespace check_in

}  // namespace fort
