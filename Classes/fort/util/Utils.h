#pragma once

#include <json/forwards.h>

#include <cstdint>
#include <string>

namespace fort {

// A number from a server message, read leniently: a string gives the decimal
// number at its start as the C library reads it (clamped to 32 bits), a JSON
// integer within 32 bits gives its value, anything else (fractions,
// exponents, larger integers, booleans, null, arrays, objects) gives 0.
std::int32_t getAsInt(const Json::Value& value);

// The wall clock in milliseconds since the epoch (the engine's clock, so
// tests can set it).
std::int64_t getCurTime();

// The award key of an achievement type 0 to 16; null for any other type.
const char* getAchievementString(int type);

// The direction from (x1, y1) to (x2, y2) in radians.
float countRadian(float x1, float y1, float x2, float y2);

// "YYYY-MM-DD hh:mm:ss" read as local time, in seconds since the epoch. The
// fields are taken by position without checking; a text shorter than 19
// characters gives -1.
std::int64_t str2time(const std::string& text);

}  // namespace fort
