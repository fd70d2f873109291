// The countdown and age texts of buildings, units and battle-log entries.
#include <cstdio>

#include "fort/state/LogicInfo.h"

namespace fort {

namespace {

constexpr int kDay = 86400;
constexpr int kHour = 3600;
constexpr int kMinute = 60;

struct TimeParts {
    int days;
    int hours;
    int minutes;
    int seconds;
};

// Each part is the remainder below the next larger unit, so 90061 s splits into 1 day, 1 hour, 1
// minute and 1 second.
TimeParts partsOf(int seconds) {
    return {seconds / kDay, seconds % kDay / kHour, seconds % kHour / kMinute, seconds % kMinute};
}

}  // namespace

// The largest non-zero unit picks the format. From one day up the seconds are dropped, so 90061
// gives "1d 1h 1m", while 3661 gives "1h 1m 1s" and 0 gives "0s".
void LogicInfo::countLastTimeString(std::string& out, int seconds) {
    const TimeParts t = partsOf(seconds);
    char text[64];
    if (t.days >= 1) {
        std::snprintf(text, sizeof text, "%dd %dh %dm", t.days, t.hours, t.minutes);
    } else if (t.hours >= 1) {
        std::snprintf(text, sizeof text, "%dh %dm %ds", t.hours, t.minutes, t.seconds);
    } else if (t.minutes >= 1) {
        std::snprintf(text, sizeof text, "%dm %ds", t.minutes, t.seconds);
    } else {
        std::snprintf(text, sizeof text, "%ds", t.seconds);
    }
    out = text;
}

// Ages keep two units where the countdown keeps up to three: 3661 gives "1小时1分", without the odd
// second. Zero and negative ages return the fixed text before any split.
std::string LogicInfo::getAttackedTime(int seconds) {
    if (seconds <= 0) {
        return "刚刚";
    }
    const TimeParts t = partsOf(seconds);
    char text[64];
    if (t.days >= 1) {
        std::snprintf(text, sizeof text, "%d天%d小时", t.days, t.hours);
    } else if (t.hours >= 1) {
        std::snprintf(text, sizeof text, "%d小时%d分", t.hours, t.minutes);
    } else if (t.minutes >= 1) {
        std::snprintf(text, sizeof text, "%d分%d秒", t.minutes, t.seconds);
    } else {
        std::snprintf(text, sizeof text, "%d秒", t.seconds);
    }
    return text;
}

}  // namespace fort
