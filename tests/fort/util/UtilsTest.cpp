/*
 * Pins the results of small helpers that read JSON numbers, the clock, achievement names,
 * directions, time texts and the service key. The time zone and the key belong to the whole
 * process, so the tests that change them put the old values back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Clock.h"
#include "fort/util/ServiceKey.h"
#include "fort/util/Utils.h"

namespace {

Json::Value parseJson(const std::string& text) {
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value)) << text;
    return value;
}

TEST(GetAsInt, ReadsLeniently) {
    // Strings are read up to the first character that does not fit and are clamped to the 32-bit
    // limits, whereas a JSON number beyond those limits gives 0. So does anything written as a
    // real, even 3.0 or 1e2, whose values are whole.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"\"12abc\"", 12},      {"\"  -7x\"", -7},           {"\"abc\"", 0},          {"\"\"", 0},
        {"\"99999999999\"", INT32_MAX}, {"\"-99999999999\"", INT32_MIN},
        {"42", 42},             {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX},
        {"2147483648", 0},      {"-2147483649", 0},          {"4294967296", 0},
        {"3.5", 0},             {"3.0", 0},                  {"1e2", 0},
        {"true", 0},            {"false", 0},                {"null", 0},
        {"[1]", 0},             {"{\"a\":1}", 0},
    };
    for (const auto& [json, expected] : cases) {
        // Wrapped in an array so that a bare scalar also parses with a reader that wants an array
        // or object at the root.
        EXPECT_EQ(fort::getAsInt(parseJson(std::string("[") + json + "]")[0]), expected) << json;
    }
}

TEST(GetCurTime, IsTheWallClockInMilliseconds) {
    engine::ManualClock manual(1700000000);
    engine::ScopedClock scope(manual);
    // 1234567 microseconds are 1234.567 ms; the expected 1234 shows that the fraction is cut, not
    // rounded.
    manual.advanceMicros(1234567);
    EXPECT_EQ(fort::getCurTime(), 1700000001234);
}

TEST(AchievementKeys, CoverTypesZeroToSixteen) {
    const std::pair<int, const char*> cases[] = {
        {0, "goldstorage"}, {1, "pvestar"}, {7, "cup"}, {8, "alliancecastle"}, {12, "warwin"}, {16, "wardarkelixir"},
    };
    for (const auto& [type, key] : cases) {
        EXPECT_STREQ(fort::getAchievementString(type), key) << type;
    }
    // Both neighbours of the valid range give null, so a caller must check before using the text.
    EXPECT_EQ(fort::getAchievementString(-1), nullptr);
    EXPECT_EQ(fort::getAchievementString(17), nullptr);
}

TEST(CountRadian, IsTheDirectionToTheSecondPoint) {
    const double pi = std::acos(-1.0);
    EXPECT_FLOAT_EQ(fort::countRadian(0, 0, 1, 0), 0.0f);
    EXPECT_FLOAT_EQ(fort::countRadian(2, 2, 2, 5), static_cast<float>(pi / 2));
    EXPECT_FLOAT_EQ(fort::countRadian(1, 1, 0, 1), static_cast<float>(pi));
    // Down and to the left comes out as a negative angle, not as 5 * pi / 4: the results run from
    // -pi to pi.
    EXPECT_FLOAT_EQ(fort::countRadian(0, 0, -1, -1), static_cast<float>(-3 * pi / 4));
}

// Local time is the system's: the test pins it to UTC.
class Str2Time : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // An unset TZ and an empty one are different settings, so which of them it was is
        // remembered apart from the text.
        m_hadZone = old != nullptr;
        // Copied into a string, because the setenv call below may invalidate the pointer from
        // getenv.
        m_zone = old ? old : "";
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (m_hadZone) {
            setenv("TZ", m_zone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library take up the restored zone; changing the variable alone need not do
        // that.
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_zone;
};

TEST_F(Str2Time, ReadsFieldsByPosition) {
    // Midnight of that day is 1395360000, and 10:30:15 adds 37815 seconds.
    EXPECT_EQ(fort::str2time("2014-03-21 10:30:15"), 1395397815);
    EXPECT_EQ(fort::str2time("2014/03/21T10.30.15 and more"), 1395397815);  // separators not looked at
    EXPECT_EQ(fort::str2time("1970-01-01 00:00:00"), 0);
    EXPECT_EQ(fort::str2time("2014-03-21 10:30"), -1);  // too short to hold every field
}

TEST(ServiceKey, IsASettingWithADefault) {
    // Kept as a copy for restoring. The checks use EXPECT, which carries on after a failure, so
    // the last line still puts the key back.
    const std::string original = fort::getServiceKey();
    EXPECT_EQ(original.size(), 61u);
    EXPECT_EQ(original.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    fort::setServiceKey("other");
    EXPECT_EQ(fort::getServiceKey(), "other");
    fort::setServiceKey(original);
}

}  // namespace
