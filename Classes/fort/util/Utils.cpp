/*
 * Small independent helpers for reading server values, telling the time, naming achievements and
 * measuring directions. They keep no changing state of their own. Input that does not fit is
 * answered with a fixed value, such as 0, null or -1, in the functions that check it.
 */
#include "fort/util/Utils.h"

#include <json/value.h>

#include <array>
#include <climits>
#include <cmath>
#include <ctime>

#include "engine/base/Clock.h"
#include "lumen/table/CellNumber.h"

namespace fort {

namespace {

// The position in this list is the achievement type, so reordering or inserting entries changes
// what existing types mean.
const std::array<const char*, 17> kAchievementKeys = {
    "goldstorage", "pvestar",  "townhall", "otherbuilding", "barrack",     "wargold",
    "warelixir",   "cup",      "alliancecastle", "warwall", "wartownhall", "warworker",
    "warwin",      "defwin",   "givesoldier",    "warmortar", "wardarkelixir",
};

// Digits at [first, first + count) as a decimal number, unchecked.
int fieldAt(const std::string& text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::int32_t getAsInt(const Json::Value& value) {
    switch (value.type()) {
        case Json::stringValue:
            return lumen::readCellNumber(value.asString().c_str()).value;
        case Json::intValue: {
            const Json::LargestInt number = value.asLargestInt();
            // An integer outside 32 bits becomes 0 here, unlike a numeric string, which is
            // clamped.
            return number >= INT32_MIN && number <= INT32_MAX ? static_cast<std::int32_t>(number) : 0;
        }
        case Json::uintValue: {
            const Json::LargestUInt number = value.asLargestUInt();
            return number <= static_cast<Json::LargestUInt>(INT32_MAX) ? static_cast<std::int32_t>(number) : 0;
        }
        default:
            return 0;
    }
}

std::int64_t getCurTime() {
    return engine::wallMillis();
}

const char* getAchievementString(int type) {
    if (type < 0 || type >= static_cast<int>(kAchievementKeys.size())) {
        return nullptr;
    }
    return kAchievementKeys[static_cast<std::size_t>(type)];
}

float countRadian(float x1, float y1, float x2, float y2) {
    // atan2 covers the full circle from -pi to pi: from (0, 0) to (0, 5) gives about 1.57, and
    // equal points give 0.
    return static_cast<float>(std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1)));
}

std::int64_t str2time(const std::string& text) {
    // The last digit read below is at index 18, so 19 characters are the least that fieldAt can
    // use.
    if (text.size() < 19) {
        return -1;
    }
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0: "2024-03" becomes 124 and 2.
    fields.tm_year = fieldAt(text, 0, 4) - 1900;
    fields.tm_mon = fieldAt(text, 5, 2) - 1;
    fields.tm_mday = fieldAt(text, 8, 2);
    fields.tm_hour = fieldAt(text, 11, 2);
    fields.tm_min = fieldAt(text, 14, 2);
    fields.tm_sec = fieldAt(text, 17, 2);
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields));
}

}  // namespace fort
